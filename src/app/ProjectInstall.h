#pragma once

#include "BaseFrame/Namespace.h"

/// The composition root: everything that is bound for the whole run.
namespace Lurewick::ProjectInstall {

/// Once, before the first scene.
void InstallBindings();

}  // namespace Lurewick::ProjectInstall
