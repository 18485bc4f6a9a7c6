#pragma once

namespace Lurewick {

/// The base of the state records that view models own and screens read.
struct Model {};

}  // namespace Lurewick
