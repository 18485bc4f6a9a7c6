/*
 * Reads the command line, turns it into settings and window options, and hands control to the
 * engine's host until the game ends. Defaults are filled in first, the parser overwrites them, and
 * only then are the data folder and settings applied. Explicit flags are set after the config
 * file, so they win over it.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/host/Host.h"

int main(int argc, char** argv) {
    Engine::HostOptions window{.Title = "Lurewick"};
    std::string data = Engine::Files::UserDataFolder("lurewick");
    std::string config, server, scene = "Logo";
    bool development = false;

    CLI::App options("Lurewick, a fishing game. It needs a server; scripts/play starts both.");
    options.add_option("--data", data, "Folder for saves and preferences; each folder is one player")
        ->capture_default_str();
    options.add_option("--config", config, "Settings to lay over config/local.json")->check(CLI::ExistingFile);
    options.add_option("--server", server, "Address of the management server, such as http://127.0.0.1:17610");
    options.add_option("--width", window.Width, "Window width")->check(CLI::Range(320, 8192));
    options.add_option("--height", window.Height, "Window height")->check(CLI::Range(240, 8192));
    options.add_flag("--fullscreen", window.Fullscreen, "Fill the screen");
    options.add_flag("--dev", development, "Offer the development login and the cheat popup");
    options.add_option("--scene", scene, "Start in another scene of content/scenes/Scene");
    // On a parse error or a request for help, this macro returns from main with the parser's exit
    // code.
    CLI11_PARSE(options, argc, argv);

    try {
        Engine::Files::SetDataFolder(data);
        if (!config.empty()) Engine::Settings::Load(config);
        if (development) Engine::Settings::Set("development", "true");
        if (!server.empty()) {
            Engine::Settings::Set("management.url", server);
            Engine::Settings::Set("management.probe_url", server + "/Service/Check");
        }
        // Capturing by reference works because main's locals live until Run returns.
        return Engine::Host::Run(window, [&] { Lurewick::Application::Start(scene); });
    } catch (const std::exception& failure) {
        std::cerr << "lurewick: " << failure.what() << '\n';
        return 1;
    }
}
