// Installs the command-line platform hooks around StartUp and ShutDown.
#include "cli/engine_session.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "cli/output_writer.h"

namespace cli {

EngineSession::EngineSession(ProgressLine& progress) {
    bigint::StartUp();
    bigint::Platform platform;
    platform.ShowMessage = [](std::string text) {
        // Written for a message box, where "\r" breaks the line.
        std::replace(text.begin(), text.end(), '\r', ' ');
        WriteMessage("engine: " + text);
    };
    platform.ProcessMessages = [] {};
    platform.Progress = [&progress](double fraction) { progress.Report(fraction); };
    bigint::SetPlatform(std::move(platform));
}

EngineSession::~EngineSession() {
    bigint::SetPlatform({});
    bigint::ShutDown();
}

}  // namespace cli
