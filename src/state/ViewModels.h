#pragma once

#include "BaseFrame/Namespace.h"

/// Every feature's view model, bound for the whole run in the order of registration.
namespace Lurewick::ViewModels {

/// Once, before the first scene.
void Bind();
/// At every visit of the title, once the tables are loaded; in the order of registration.
void Initialize();
/// For a logout: drops every view model, and its countdowns, for a fresh one.
void Rebind();

}  // namespace Lurewick::ViewModels
