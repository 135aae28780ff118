// sluice-studio: a local host for trying configuration documents on a desktop build, and a
// linter that reads a document exactly as the game does.
//
//   sluice-studio serve DIR [--port N] [--country NAME] [--fault KIND] [--fault-on FILE]
//   sluice-studio lint FILE [--override APP.xml] [--first-start] [--strict] [--build FILE]
//       FILE: allcomman.xml, an app override, or a category document such as Casual.xml;
//       warnings leave the exit status at 0 unless --strict
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "game/BuildSettings.h"
#include "platform/net/WebClient.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "studio/DocumentLint.h"
#include "studio/StudioHost.h"

namespace {

// The signal handler does nothing but set this flag, since very little else is allowed inside one;
// Serve polls it every 100 ms and does the real shutdown on the main thread.
volatile std::sig_atomic_t gStop = 0;

void StopOnSignal(int) {
    gStop = 1;
}

// Returns 2 for an unknown fault name, 1 when the port cannot be bound, and 0 after a signal ended
// the serving.
int Serve(const std::string& folder, int port, const std::string& country,
          const std::string& faultName, const std::string& faultOn) {
    auto fault = studio::FaultNamed(faultName);
    if (!fault) {
        std::fprintf(stderr, "unknown fault \"%s\"; known:", faultName.c_str());
        for (auto f : studio::AllFaults())
            std::fprintf(stderr, " %s", std::string(studio::FaultName(f)).c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    studio::HostOptions o;
    o.folder = folder;
    o.port = port;
    o.country = country;
    o.fault = *fault;
    o.faultOn = faultOn;
    // Called from the server's worker threads. The flush makes each line appear at once even when
    // the output goes to a pipe or a file.
    o.log = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    studio::StudioHost host(o);
    if (!host.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Installed once the host is listening; until then an interrupt simply ends the process.
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    // The addresses come from the host rather than from the port argument, so with --port 0 the
    // lines show the port that was really bound.
    std::printf("serving %s at %s (location answers \"%s\"; fault: %s)\n", folder.c_str(),
                host.BaseUrl().c_str(), country.c_str(),
                std::string(studio::FaultName(*fault)).c_str());
    std::printf("  --config-host %s --override-host %s --location-url %s\n", host.BaseUrl().c_str(),
                host.OverrideUrl().c_str(), host.LocationUrl().c_str());
    std::fflush(stdout);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    host.Stop();
    return 0;
}

// A file's text, read up to one byte over the game's document cap (enough to say it is over).
std::optional<std::string> ReadCapped(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return std::nullopt;
    }
    // The extra byte lets the reader tell a file that just fits from one that is too long: with a
    // cap of 1000, a file of 1000 bytes gives 1000 and one of 5000 gives 1001.
    std::string text(sluice::WebClientConfig{}.documentCap + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file makes read fail at its end, which is expected here; gcount tells how much
    // arrived, and the zero padding is cut off. An empty file gives an empty text, not nullopt.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Exit status: 2 when the document or its override cannot be opened, 1 when the document was not
// read to its end or strict meets a warning, otherwise 0.
int Lint(const std::string& file, const std::string& overrideFile, bool firstStart, bool strict,
         const std::string& buildFile) {
    const std::optional<std::string> text = ReadCapped(file);
    if (!text) return 2;
    studio::LintOptions o;
    o.firstStart = firstStart;
    if (!overrideFile.empty()) {
        const std::optional<std::string> over = ReadCapped(overrideFile);
        if (!over) return 2;
        o.overrideText = *over;
        o.overrideName = overrideFile;
    }
    if (!buildFile.empty()) {
        std::vector<std::string> errors;
        const game::BuildSettings b =
            game::BuildSettings::Load(sluice::AssetReader::Loose(buildFile), &errors);
        // Problems in the build settings are printed to stderr but do not stop the lint or change
        // the exit status; the report itself goes to stdout.
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        o.startSettings.ShareUrl = b.shareUrl;
        // Filled by position, so the order here must follow the members of the struct.
        o.startNetworks = {0, b.fbInterstitialId, b.fbRewardedId, b.thirdAdsGameId};
        o.applicationId = b.applicationId;
        // An exact comparison: any other spelling, such as "landscape", counts as not landscape.
        o.landscape = b.gameResolution == "LandScape";
    }
    // Put in place before LintDocument runs, so that the lint works on a fresh in-memory store.
    sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    const studio::LintResult r = studio::LintDocument(*text, file, o);
    std::cout << r.report;
    if (r.warnings > 0)
        std::cout << r.warnings << (r.warnings == 1 ? " warning" : " warnings")
                  << (strict ? " (an error with --strict)\n" : "\n");
    // An incomplete reading fails with or without strict. After that, three warnings give 0
    // normally and 1 with --strict.
    if (!r.readToEnd) return 1;
    return strict && r.warnings > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Sluice studio: try configuration documents before they go live."};
    // Exactly one subcommand is required, which is why the end of main can take "not serve" to
    // mean lint.
    app.require_subcommand(1);

    CLI::App* serve = app.add_subcommand("serve", "Serve a folder of documents on 127.0.0.1");
    std::string folder, country = "Germany", fault = "none", faultOn;
    // The same port as in kDocumentBase, so by default documents are served without any rewriting.
    int port = 8765;
    serve->add_option("DIR", folder, "Folder to serve")->required()->check(CLI::ExistingDirectory);
    serve->add_option("--port", port, "Port (0: any free one)")->check(CLI::Range(0, 65535));
    serve->add_option("--country", country, "Country the location query answers with");
    // The parser does not check the name; Serve does, through FaultNamed. This text is written by
    // hand and has to be kept in step with the host's table of faults.
    serve->add_option("--fault", fault,
                      "Answer with a fault: no-answer, trickle, 500, 404, truncated, not-xml, "
                      "oversize, redirect-loop, override-missing");
    serve->add_option("--fault-on", faultOn,
                      "Only this file (or \"location\") gets the fault; default: every request");

    CLI::App* lint = app.add_subcommand("lint", "Report what the game does with a document");
    std::string file, overrideFile;
    bool firstStart = false, strict = false;
    // The folder is fixed when the program is built. Because of this default, lint loads build
    // settings even when --build is not given.
    std::string buildFile = std::string(SLUICE_ASSET_DIR) + "/build_settings.json";
    lint->add_option("FILE", file, "A common configuration document or a category document")
        ->required();
    lint->add_option("--override", overrideFile,
                     "The app override document, merged into FILE as the game merges it");
    lint->add_flag("--first-start", firstStart, "As on the very first start (terms not accepted)");
    lint->add_flag("--strict", strict, "Warnings count as errors (exit status 1)");
    lint->add_option("--build", buildFile, "Build settings with the built-in identifiers");

    // This macro returns from main by itself on a parse error or a request for help, so the lines
    // below see valid options.
    CLI11_PARSE(app, argc, argv);
    if (serve->parsed()) return Serve(folder, port, country, fault, faultOn);
    return Lint(file, overrideFile, firstStart, strict, buildFile);
}
