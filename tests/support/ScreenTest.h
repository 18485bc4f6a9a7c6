#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace Testing {

/// A running engine with an empty canvas, for tests of single templates and widgets.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() { player.PhotographsViews = false; }

    /// Puts the template on the canvas and steps a frame.
    Engine::GameObject* Show(const Engine::TemplatePtr& source) {
        Engine::GameObject* root = source->Instantiate(canvas->GetTransform());
        player.Step();
        return root;
    }
    Engine::GameObject* Show(std::string_view xml) { return Show(Engine::Template::FromXml(xml)); }

    /// It comes first, so that it also hears the errors of the shutdown.
    Driver player;
    Engine::Runtime runtime;
    Engine::Ref<Engine::Canvas> canvas = Engine::AddElement<Engine::Canvas>(nullptr, "Canvas");
};

}  // namespace Testing
