/*
 * Runs the game in a window: it opens SDL, OpenGL and Dear ImGui, then loops until something asks
 * to stop. Each turn feeds events to the tools and the game's input, steps the world, draws the 3D
 * picture and then the ImGui layers over it, takes any screenshots asked for, swaps the buffers
 * and sleeps until the next frame is due. Scripted input joins the same path through ScriptDriver,
 * whose callbacks queue screenshots and imitate keys. Screenshots read the back buffer, so they
 * must come after the last drawing and before the swap. The Window is made before everything that
 * draws and so is destroyed after it, while the GL context still exists.
 */
#include "app/desktop/window/desktop.h"

// Has to stand before the GL headers, which declare the newer functions only when it is already
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>
#include <imgui/imgui.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/desktop/view/png_image.h"
#include "app/desktop/window/combat_pass.h"
#include "app/desktop/window/debug_shape_pass.h"
#include "app/desktop/window/gl_renderer.h"
#include "app/desktop/window/hot_reload.h"
#include "app/desktop/window/input_feeder.h"
#include "app/desktop/window/live_editor.h"
#include "app/desktop/window/recorder.h"
#include "app/desktop/window/script_driver.h"
#include "app/desktop/window/sound_player.h"
#include "app/desktop/window/store_notice_overlay.h"
#include "app/desktop/window/touch_input.h"
#include "app/desktop/window/ui_overlay.h"
#include "engine/app/app_services.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace wg {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLongestFrame = 0.1;  // a stall (dragging the window) does not become a huge step

// Measured on the steady clock, so a change of the system time does not disturb it.
double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The SDL window, its GL context and Dear ImGui, set up and torn down together.
class Window {
  public:
    // On failure it returns false with the reason in error and leaves what was already made in the
    // members, for the destructor to release.
    bool open(const DesktopOptions& o, std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        // SDL reads these attributes when the window and context are created, so they must be set
        // before both. Version 3.3 core matches the "#version 330 core" given to ImGui below.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
        window = SDL_CreateWindow("Wildguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(0);  // the loop paces itself
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves its window layout, so each run starts
        // the same.
        io.IniFilename = nullptr;
        // Large base size: labels are drawn at many sizes from this one atlas.
        if (!io.Fonts->AddFontFromFileTTF(WG_DESKTOP_FONT, 48.0f)) io.Fonts->AddFontDefault();
        // ImGui takes the first font of the atlas as its default, so this one must stay second.
        io.Fonts->AddFontFromFileTTF(WG_DESKTOP_FONT, 128.0f);  // large text at 4K stays sharp (ui_overlay)
        ImGui_ImplSDL2_InitForOpenGL(window, context);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        // Set only once both backends run; the destructor shuts them down on the strength of this
        // flag.
        imgui = true;
        return true;
    }
    // Takes things down in reverse: the ImGui backends while the GL context still lives, then the
    // context, then its window. Each step is tested, as open may have stopped halfway.
    ~Window() {
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // In framebuffer pixels, which can outnumber the window's own units on a high-density display.
    glm::ivec2 drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }
    void toggleFullscreen() {
        // The state is asked of SDL each time rather than remembered, so it cannot drift from the
        // window's real one.
        bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
};

// Reads the back buffer, whose contents are undefined after a swap, so it has to be called before
// SDL_GL_SwapWindow.
RgbImage readFramebuffer(glm::ivec2 size) {
    RgbImage image;
    image.width = size.x;
    image.height = size.y;
    std::vector<uint8_t> flipped(static_cast<size_t>(size.x) * size.y * 3);
    // By default OpenGL pads rows to 4 bytes: a picture 5 pixels wide would take 16 bytes a row
    // instead of 15, and no longer fit the buffer above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, flipped.data());
    image.pixels.resize(flipped.size());
    size_t row = static_cast<size_t>(size.x) * 3;
    for (int y = 0; y < size.y; ++y)  // OpenGL's rows start at the bottom
        std::copy_n(&flipped[(size.y - 1 - y) * row], row, &image.pixels[y * row]);
    return image;
}

// Queued by the script's callback while the frame is being built, and carried out once that frame
// is rendered.
struct ShotRequest {
    std::string file;
    std::vector<std::string> expected;
};

// The picture, and beside it (FILE.regions) the window rect of each expected widget, one a line:
// "PATH x y w h", or "PATH missing" when the widget is not on screen.
std::string takeScreenshot(const ShotRequest& shot, World& world, const UiOverlay& ui, glm::ivec2 size,
                           glm::vec2 windowSize) {
    RgbImage image = readFramebuffer(size);
    // When the picture cannot be written, the regions file is not attempted.
    if (std::string e = writePng(shot.file, image); !e.empty()) return e;
    if (shot.expected.empty()) return "";
    std::ofstream regions(shot.file + ".regions", std::ios::trunc);
    // Widget rects are in window units but the picture is in framebuffer pixels. A 1280 wide
    // window with a 2560 wide framebuffer gives 2, so x 10 is written as 20. The lower bound of 1
    // avoids dividing by zero.
    glm::vec2 toPixels = glm::vec2(size) / glm::max(windowSize, glm::vec2(1));
    for (const std::string& path : shot.expected) {
        std::optional<glm::vec4> r = ui.widgetRect(world, path);
        regions << path;
        if (r)
            regions << ' ' << int(r->x * toPixels.x) << ' ' << int(r->y * toPixels.y) << ' '
                    << int(r->z * toPixels.x) << ' ' << int(r->w * toPixels.y) << '\n';
        else
            regions << " missing\n";
    }
    // A stream that failed to open ignores the writes and stays failed, so testing it here covers
    // that case too.
    return regions ? "" : shot.file + ".regions: cannot write the file";
}

}  // namespace

// Looks only at the environment and does not try to connect; a variable set to an empty text
// counts as unset.
bool displayPresent(std::string& why) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return true;
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// Returns 2 for a bad input script, kNoDisplay when the window or renderer cannot be had, 1 when a
// screenshot or the script failed, and otherwise 0.
int runDesktop(World& world, const DesktopOptions& options, std::ostream& out) {
    InputScript script;
    if (!options.inputScript.empty()) {
        // Loaded before the display is looked for, so a faulty script is reported as such even on
        // a machine without one.
        script = loadInputScript(options.inputScript);
        for (const std::string& e : script.errors) out << e << '\n';
        if (!script.errors.empty()) return 2;
    }
    std::string why;
    if (!displayPresent(why)) {
        out << "desktop: no display (" << why << "); running headless\n";
        return kNoDisplay;
    }
    // Declared ahead of the renderer and the passes: locals are destroyed in reverse order, so
    // their GL objects go first.
    auto window = std::make_unique<Window>();
    if (!window->open(options, why)) {
        out << "desktop: cannot open a window (" << why << "); running headless\n";
        return kNoDisplay;
    }
    std::unique_ptr<GlRenderer> renderer;
    try {
        renderer = std::make_unique<GlRenderer>(options.assetsDir);
    } catch (const std::exception& e) {
        out << "desktop: " << e.what() << "; running headless\n";
        return kNoDisplay;
    }
    SoundPlayer sound;
    InputFeeder feeder;
    UiOverlay ui;
    ui.setAssetsDir(options.assetsDir);
    // May be null in a world without the service, which is why each use below tests it.
    Input* input = world.service<Input>();
    SessionRecorder* recorder = options.recorder;
    if (recorder) {
        recorder->watch(world);
        ui.onButtonClick = [recorder](const std::string& path) { recorder->click(path); };
    }
    LiveEditor inspector;
    inspector.setAssetsDir(options.assetsDir);
    if (recorder)
        inspector.onEdit = [recorder](const std::string& what) {
            recorder->note("the inspector set " + what + " here; a replay does not");
        };
    HotReload hotReload(options.assetsDir);
    if (recorder)
        hotReload.onReload = [recorder](const std::string& what) {
            recorder->note(what + " here; a replay does not");
        };
    // F1 opens and closes the inspector; F9, or the end of the run, closes a recording.
    auto toolKeys = [&](const SDL_Event& e, const char* why) {
        // Holding a key down sends repeats; counting only the first press keeps F1 from flickering
        // the inspector open and shut.
        bool key = e.type == SDL_KEYDOWN && !e.key.repeat;
        if (key && e.key.keysym.scancode == SDL_SCANCODE_F1) inspector.toggle();
        // F9, a closing window and the call after the loop can each get here in one run; finish is
        // called only while a recording is open.
        if (!recorder || !recorder->recording()) return;
        if (e.type != SDL_QUIT && !(key && e.key.keysym.scancode == SDL_SCANCODE_F9)) return;
        std::string error = recorder->finish(world, why);
        out << "desktop: recording " << (error.empty() ? "written to " + recorder->file() : error) << '\n';
    };
    std::vector<ShotRequest> shots;
    ScriptDriver driver(
        std::move(script),
        [&shots](const std::string& file, const InputStep& step) {
            // The script is advanced before ImGui renders, so the picture is not complete yet. The
            // request just waits, and a failure shows up later in status.
            shots.push_back({file, step.expected});
            return std::string();
        },
        [&](SDL_Scancode code, bool down) {
            // This event skips SDL's queue and goes straight to the tool keys and the game's
            // input; ImGui and the inspector's key handling do not see it. Zeroed fields make it a
            // first press, not a repeat.
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = code;
            toolKeys(e, "F9 closed the recording");
            if (input) feeder.handle(e, *input);
        },
        out);
    driver.setInspect([&](const InputStep& step) { return inspector.runStep(world, step); });

    // The game's own request wins over the command line's default, as on a phone.
    auto wantedFps = [&] {
        // Never below 1, as the frame time is 1 / fps. With no rate set by the game and a default
        // of 60 this gives 60; with both at 0 it gives 1.
        return std::max(
            1, world.time().targetFrameRate() > 0 ? world.time().targetFrameRate() : options.targetFps);
    };
    int fps = wantedFps();
    double frameTime = 1.0 / fps;
    Clock::time_point start = Clock::now(), last = start;
    Clock::time_point nextFrame = start;
    // Time spent in the game step alone, without drawing or sleeping, for the closing report.
    double gameSeconds = 0;
    long long frames = 0;
    int status = 0;
    bool running = true, screenshotTaken = false;
    AppServices* app = world.service<AppServices>();
    if (app) app->setLauncher(systemLauncher());  // addresses open in the desktop's browser
    StoreNoticeOverlay storeNotice;
    DebugShapePass debugShapes;
    CombatPass combat;
    TouchInput touch;
    out << "desktop: window open at " << options.width << "x" << options.height << ", "
        << (options.uncapped ? std::string("frames uncapped") : std::to_string(fps) + " frames per second")
        << '\n';
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            // Only marks the end: the current turn still runs through to its swap.
            if (e.type == SDL_QUIT) running = false;
            // Called before the inspector may claim the event, so F1, F9 and F11 work even while
            // it is taking the keyboard.
            toolKeys(e, e.type == SDL_QUIT ? "the window closed" : "F9 closed the recording");
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                window->toggleFullscreen();
            inspector.handleKey(world, e);
            if (inspector.takesEvent(e)) continue;  // a click or a key meant for the inspector
            if (input) feeder.handle(e, *input);
            touch.handle(e, window->window);
        }
        // Once a frame, after the whole queue is drained, so the axes reflect every event of this
        // frame.
        if (input) feeder.updateAxes(*input);

        double now = secondsSince(start);
        // Time since the last turn, capped: after a stall of 2 s the world moves on by 0.1 s.
        double delta = std::min(kLongestFrame, std::chrono::duration<double>(Clock::now() - last).count());
        last = Clock::now();
        Clock::time_point gameStart = Clock::now();
        hotReload.update(world, now);
        // While the inspector holds the frame the world stands still but is still drawn. As last
        // moves on regardless, the held time does not arrive as one big step on release.
        if (!inspector.holdsFrame()) {
            // A recorder supplies its own step in place of the measured one. Otherwise the first
            // frame, which has no real time behind it yet, uses the nominal frame time, 1/60 s at
            // 60 frames per second.
            world.frame(recorder ? recorder->frameDelta() : frames == 0 ? frameTime : delta);
            hotReload.afterFrame(world);
            if (recorder) recorder->afterFrame(world);
        }
        // Covers the hot reload as well as the step, and frames the inspector held count in the
        // average too.
        gameSeconds += secondsSince(gameStart);
        ++frames;
        sound.update(world);

        // Two sizes are needed from here on: framebuffer pixels for OpenGL, window units (ww, wh)
        // for ImGui and the mouse.
        glm::ivec2 drawable = window->drawableSize();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window->window, &ww, &wh);
        renderer->draw(world, drawable);
        if (inspector.shown()) debugShapes.draw(world, inspector.shapes(), drawable);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        // Must sit between the SDL backend's NewFrame, which writes the real mouse into io, and
        // ImGui::NewFrame, which reads it; elsewhere the scripted mouse would be overwritten or
        // come too late.
        if (std::optional<DriverMouse> m = driver.mouse()) {
            io.MousePos = ImVec2(m->position.x, m->position.y);
            io.MouseDown[0] = m->down;
        }
        ImGui::NewFrame();
        combat.draw(world, glm::vec2(ww, wh));
        touch.draw(world, ui.fit(), static_cast<float>(delta));
        ui.draw(world, glm::vec2(ww, wh));
        storeNotice.draw(world, now, glm::vec2(ww, wh));
        inspector.draw(world);
        drawHotReloadNotice(hotReload, now, glm::vec2(ww, wh));
        // Runs after the mouse was read above, so a scripted move or press reaches ImGui in the
        // next frame. Screenshots it asks for are taken from this one.
        driver.update(world, ui, now);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

        // The back buffer now holds the finished picture, ImGui layers included.
        for (const ShotRequest& shot : shots) {
            std::string error = takeScreenshot(shot, world, ui, drawable, glm::vec2(ww, wh));
            // Written only when the picture succeeded, with the touch controls' regions added and
            // scaled from window units to pixels.
            if (error.empty())
                error = combat.writeRegions(shot.file + ".combat", glm::vec2(drawable) / glm::vec2(ww, wh),
                                            touch.regions());
            out << "desktop: screenshot " << shot.file << (error.empty() ? "" : ": " + error) << '\n';
            if (!error.empty()) status = 1;
        }
        shots.clear();
        // The command line's single screenshot also ends the run. Its list of expected widgets is
        // empty, so no regions file is written beside it.
        if (!options.screenshotFile.empty() && !screenshotTaken && now >= options.screenshotAfter) {
            std::string error =
                takeScreenshot({options.screenshotFile, {}}, world, ui, drawable, glm::vec2(ww, wh));
            out << "desktop: screenshot " << options.screenshotFile << (error.empty() ? "" : ": " + error)
                << '\n';
            if (!error.empty()) status = 1;
            screenshotTaken = true;
            running = false;
        }
        SDL_GL_SwapWindow(window->window);

        // A failed script changes the exit status but does not stop the loop by itself.
        if (driver.failed()) status = 1;
        if (driver.quitAsked() || (app && app->quitRequested())) running = false;
        // A limit of 0 or less means the run has none.
        if (options.maxSeconds > 0 && now >= options.maxSeconds) running = false;
        // Asked again each frame, so a rate the game changes while running takes effect at once.
        fps = wantedFps();
        frameTime = 1.0 / fps;
        // Counted from the previous deadline rather than from now, so small oversleeps do not add
        // up. At 60 frames per second a turn that took 5 ms sleeps for about 11.7.
        nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
        // After a turn of 50 ms the deadline has passed and is moved to now; otherwise several
        // frames would follow without a pause.
        if (nextFrame < Clock::now() || options.uncapped)
            nextFrame = Clock::now();  // behind: do not race to catch up
        if (!options.uncapped) std::this_thread::sleep_until(nextFrame);
    }
    // Runs that end by a time limit, the script or the game get no quit event from SDL, so one is
    // made up here to close a recording that is still open.
    SDL_Event closed{};
    closed.type = SDL_QUIT;
    toolKeys(closed, "the run ended");
    double wall = secondsSince(start);
    // 3 s of game time over 600 frames is reported as 5 ms per frame.
    out << "desktop: " << frames << " frames in " << wall << " s (" << (wall > 0 ? frames / wall : 0)
        << " frames per second), game " << (frames ? 1000.0 * gameSeconds / frames : 0) << " ms per frame\n"
        << "desktop: last frame " << renderer->lastInstanceCount() << " instances in view, "
        << renderer->lastDrawCount() << " draw calls\n";
    // Stays silent in runs where no debug shape was ever drawn.
    if (debugShapes.mostLines() > 0) out << "desktop: up to " << debugShapes.mostLines() << " debug shape lines a frame\n";
    return status;
}

}  // namespace wg
