#pragma once

#include "BaseFrame/Namespace.h"

/// The composition root: everything that is bound for the whole run.
namespace Lurewick::ProjectInstall {

/// Once, before the first scene.
void InstallBindings();
/// At every visit of the title, once the tables are loaded; in the order of registration.
void InitializeViewModel();
/// For a logout: drops every view model, and its countdowns, for a fresh one.
void RebindCachedType();

}  // namespace Lurewick::ProjectInstall
