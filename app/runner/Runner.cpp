/*
 * Takes the process from its command line to an exit code. RunMain settles the options and leaves
 * early for help or a save tool; otherwise RunGame prepares the save folder, script, clock and
 * optional window, boots the host and drives the frame loop. A frame applies script input, steps
 * the world, draws if there is a window, and then records its measurements. After the loop the
 * final state is read before the host shuts down, and the report is written last. Bad options or a
 * bad input script give 2, other failures in RunGame give 1.
 */
#include "app/runner/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/AllocCounter.h"
#include "app/runner/AudioOutput.h"
#include "app/runner/GameHost.h"
#include "app/runner/InputScript.h"
#include "app/runner/Options.h"
#include "app/runner/Report.h"
#include "app/runner/SaveTool.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#if MAROVA_HAS_WINDOW
#include <thread>

#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "render/PlatformInput.h"
#include "render/Renderer.h"
#include "render/Window.h"
#endif

namespace marova::app {
namespace {
using SteadyClock = std::chrono::steady_clock;
// Set during static initialisation, so the boot time also covers option parsing and window setup.
const SteadyClock::time_point g_processStart = SteadyClock::now();

double MsSince(SteadyClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

// Applies the script lines of one frame. Returns false when the run must stop (quit).
bool ApplyScript(GameHost& host, const std::vector<ScriptCommand>& script, size_t& next, std::int64_t frame) {
    // The caller keeps next between frames, so a command runs once. The loop stops at the first
    // command of a later frame, so the list must be in frame order: with 10 before 5, the second
    // waits until frame 10 too.
    bool keepGoing = true;
    while (next < script.size() && script[next].frame <= frame) {
        const ScriptCommand& c = script[next++];
        std::string err;
        bool ok = true;
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Move: ok = host.SetMove({c.x, c.y}, err); break;
            case K::Click: ok = host.Click(c.path, err); break;
            case K::PointerDown: ok = host.Pointer(PointerPhase::Down, {c.x, c.y}, err); break;
            case K::PointerDrag: ok = host.Pointer(PointerPhase::Drag, {c.x, c.y}, err); break;
            case K::PointerUp: ok = host.Pointer(PointerPhase::Up, {c.x, c.y}, err); break;
            case K::Clock: engine::Clock::Advance(c.seconds); break;
            case K::Steer: ok = host.Steer(c.path, false, err); break;
            case K::SteerTile: ok = host.SteerTile(c.path, err); break;
            case K::SteerArrow: ok = host.Steer({}, true, err); break;
            // Quit does not leave the loop: later commands due on the same frame still run before
            // the caller stops.
            case K::Quit: keepGoing = false; break;
        }
        // A failed command is logged and the run goes on with the next one.
        if (!ok) engine::Log::Error("input line " + std::to_string(c.line) + ": " + err);
    }
    return keepGoing;
}

int RunGame(const Options& o) {
    std::error_code ec;
    // A folder that already exists is no error here. It has to be there before the log is pointed
    // at it.
    std::filesystem::create_directories(o.saveDir, ec);
    if (ec) {
        engine::Log::Error("cannot create the save folder " + o.saveDir + ": " + ec.message());
        return 1;
    }
    engine::Log::SetFileFolder(o.saveDir);
    std::vector<ScriptCommand> script;
    if (!o.inputFile.empty()) {
        std::string err;
        if (!LoadInputScript(o.inputFile, script, err)) {
            engine::Log::Error(err);
            return 2;
        }
    }
    // Set before the boot, so a host that reads the clock while booting already gets the chosen
    // time.
    if (o.clock) engine::Clock::SetFixed(*o.clock);
#if MAROVA_HAS_WINDOW
    // The renderer starts before the game boots, so render passes find the named shaders.
    std::unique_ptr<render::Window> window;
    // Locals are destroyed in reverse order, so the host goes before the world, and the renderer
    // before the window it draws into.
    std::unique_ptr<render::Renderer> renderer;
    render::PlatformInput platformInput;
    // A headless run leaves window null, and the frame loop tests that pointer rather than the
    // option.
    if (!o.headless) {
        window = std::make_unique<render::Window>();
        render::WindowConfig wc;
        wc.width = o.width;
        wc.height = o.height;
        std::string werr;
        if (!window->Open(wc, werr)) {
            engine::Log::Error("cannot open the window (" + werr + "); use --headless");
            return 1;
        }
        renderer = std::make_unique<render::Renderer>();
        if (!renderer->Init({window->IsGles(), o.assetsDir}, werr)) {
            engine::Log::Error("cannot start drawing (" + werr + "); use --headless");
            return 1;
        }
        window->SetInput(&platformInput);
    }
#else
    if (!o.headless) engine::Log::Info("this build has no window back end; running headless");
#endif

    engine::World world;
    auto host = CreateGameHost();
    std::string err;
    if (!host->Boot(o, world, err)) {
        engine::Log::Error("boot failed: " + err);
        return 1;
    }
#if MAROVA_HAS_WINDOW
    // Hosts size the screen from the options; the window's drawable is what is really there.
    if (window) engine::Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    bool audioHeld = false;
#endif

    RunReport report;
    const float dt = static_cast<float>(o.dt);
    size_t nextCommand = 0;
    std::int64_t frame = 0;
    constexpr std::int64_t kWarmupFrames = 300;  // allocations are counted after the game settled
    // Space is reserved up front because the push into frameMs comes before the allocation count
    // is read, so a growing vector would fall inside the counted frame.
    report.frameMs.reserve(o.frames ? static_cast<size_t>(*o.frames) : 4096);
    report.allocations.reserve(o.frames && *o.frames > kWarmupFrames ? static_cast<size_t>(*o.frames - kWarmupFrames) : 0);
    [[maybe_unused]] auto lastFrame = SteadyClock::now();
    // Without a frame limit the loop ends only when the window closes or the script quits.
    while (!o.frames || frame < *o.frames) {
        float frameDt = dt;
#if MAROVA_HAS_WINDOW
        if (window) {
            // The result is kept until the background request has been passed on, so the host
            // still hears of one that arrives together with the close.
            const bool open = window->PumpEvents();
            if (window->TakeBackgroundRequest()) host->OnBackground();
            if (!open) break;
            window->WaitWhileMinimized();
            auto now = SteadyClock::now();
            // A long stall is cut short: after two seconds the game advances by 0.1 s instead of
            // catching up through a burst of fixed steps. Time spent minimized is capped in the
            // same way.
            frameDt = std::min(0.1f, std::chrono::duration<float>(now - lastFrame).count());
            lastFrame = now;
            // A real window that lost focus pauses the game and its sound (never offscreen or headless runs).
            const bool hold = !window->Focused() && window->IsRealWindow();
            // Audio is told only when the state changes, not on every held pass.
            if (hold != audioHeld) {
                PauseAudio(hold);
                audioHeld = hold;
            }
            // A held pass skips the script and the frame counter, so scripted frames do not slip
            // by. The sleep keeps the loop from spinning, and resetting lastFrame keeps the pause
            // out of the next frame time.
            if (hold) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                lastFrame = SteadyClock::now();
                continue;
            }
        }
#endif
        // Runs before the counters are read, so script work is in neither the time nor the
        // allocations of the frame.
        if (!ApplyScript(*host, script, nextCommand, frame)) break;
        std::uint64_t allocBefore = AllocationCount();
        auto t0 = SteadyClock::now();
        [[maybe_unused]] const auto frameStart = t0;
        world.BeginFrame(frameDt);
        // The wall clock moves by the same step as the world and before any update, so the updates
        // read this frame's time.
        engine::Clock::Tick(frameDt);
        world.RunFixedSteps();
        world.RunUpdate();
        world.RunLateUpdate();
        double workMs = MsSince(t0);
        auto t1 = SteadyClock::now();
#if MAROVA_HAS_WINDOW
        if (window) {
            renderer->Render(world, window->DrawableWidth(), window->DrawableHeight(),
                             static_cast<float>(engine::Time::UnscaledTimeSinceStart()));
            // frame counts from 0, so a run of 10 frames takes its picture on frame 9. Both kinds
            // of screenshot come before Present, after which the back buffer's contents are no
            // longer guaranteed.
            bool last = o.frames && frame + 1 >= *o.frames;
            if (last && !o.screenshotFile.empty()) {
                std::string serr;
                if (!window->SaveScreenshot(o.screenshotFile, serr)) engine::Log::Error(serr);
            }
            if (platformInput.TakeScreenshotRequest()) {
                std::string file = (std::filesystem::path(o.saveDir) / ("screenshot-" + std::to_string(frame) + ".png")).string();
                std::string serr;
                if (window->SaveScreenshot(file, serr))
                    engine::Log::Info("screenshot: " + file);
                else
                    engine::Log::Error(serr);
            }
            window->Present();
        }
#endif
        world.EndFrame();
        workMs += MsSince(t1);
        // The sample is closed before the pacing sleep below, so that wait is not part of it.
        report.frameMs.push_back(workMs);
        // Frames 0 to 299 are left out; a run of 310 frames yields 10 samples.
        if (frame >= kWarmupFrames) report.allocations.push_back(AllocationCount() - allocBefore);
        if (!report.bootMs && host->StartFormOpen()) report.bootMs = MsSince(g_processStart);
#if MAROVA_HAS_WINDOW
        // Without vsync a real window holds itself to about 60 frames a second.
        if (window && !window->Vsync() && window->IsRealWindow())
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
#endif
        ++frame;
    }
    report.frames = frame;
    // The report describes the world as the run left it, then the game shuts down and saves.
    report.openForms = host->OpenForms();
    report.entities = host->EntitiesPerGroup();
    report.hero = host->Hero();
    report.region = host->Region();
    host->Shutdown();
    // Read after Shutdown, so errors logged while the game closes are counted as well.
    report.errors = engine::Log::ErrorCount();
    report.rssMb = CurrentRssMb();
    if (!o.reportFile.empty() && !WriteReport(report, o.reportFile, err)) {
        engine::Log::Error(err);
        return 1;
    }
    return 0;
}
}  // namespace

// A dump wins over an import when both are given.
int RunMain(int argc, char** argv) {
    Options o;
    std::string err;
    if (!ParseOptions(argc, argv, o, err)) {
        std::fprintf(stderr, "marova: %s\n%s", err.c_str(), UsageText().c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // Must come before the import and the game, since both use saveDir, which may still be empty
    // until here.
    ResolveDefaults(o, argv[0]);
    if (!o.dumpSaveDir.empty()) return DumpSave(o.dumpSaveDir);
    if (!o.importSaveFile.empty()) return ImportSave(o.importSaveFile, o.saveDir);
    return RunGame(o);
}

}  // namespace marova::app
