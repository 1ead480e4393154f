// wildguard: play the game, run its demo, run scenario files, check its scenes.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/commands/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Wildguard: play the game, run its demo and scenarios, check its scenes."};
    app.require_subcommand(1);
    app.fallthrough();

    wg::CommonOptions options;
    options.assetsDir = WG_ASSETS_DIR;
    app.add_option("--save", options.savePath, "Saved store file (default: the per-user data folder)");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--fps", options.fps, "Frames per second of the fixed frame delta")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--assets", options.assetsDir, "Assets folder (scenes, prefabs, ...)");

    double seconds = 10;
    CLI::App* play = app.add_subcommand("play", "Play the game from its first scene");
    play->add_option("--seconds", seconds, "How long a headless run lasts")->check(CLI::PositiveNumber);
    wg::PlayWindowOptions window;
    play->add_option("--screenshot", window.screenshotFile, "Write a PNG of the window, then stop");
    play->add_option("--after", window.screenshotAfter, "Seconds before the screenshot")
        ->check(CLI::NonNegativeNumber);
    play->add_option("--input-script", window.inputScript, "Timed synthetic input for the window")
        ->check(CLI::ExistingFile);
    CLI::App* demo =
        app.add_subcommand("demo", "A scripted playthrough of the demo scene, with a transcript");
    std::vector<std::string> files;
    CLI::App* scenario = app.add_subcommand("scenario", "Run scenario files and report failed expectations");
    scenario->add_option("files", files, "Scenario files")->required()->check(CLI::ExistingFile);
    CLI::App* check = app.add_subcommand("check", "Load every scene and prefab and report their errors");

    CLI11_PARSE(app, argc, argv);

    if (std::string error = wg::checkCommonOptions(options); !error.empty()) {
        std::cerr << "wildguard: " << error << '\n';
        return 2;
    }
    if (*play) return wg::runPlay(options, seconds, window, std::cout);
    if (*demo) return wg::runDemo(options, std::cout);
    if (*scenario) return wg::runScenarios(options, files, std::cout);
    if (*check) return wg::runCheck(options, std::cout);
    return 2;
}
