/*
 * Resolves asset names to files and reads them through SDL. Open, Read and Exists go through
 * Locate, which checks the name, tries the assets folder and then the matching fallbacks, and
 * compares real paths so that links cannot lead out of the chosen root. With an empty folder_ the
 * checked name goes to SDL unresolved, so a missing file shows up only when SDL opens it. List
 * makes its own checks and looks in the assets folder alone. The current reader is a bare pointer
 * shared by the process, and whoever sets it must keep it alive.
 */
#include "platform/files/AssetReader.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

namespace sluice {
namespace fs = std::filesystem;
namespace {

const AssetReader* gCurrent = nullptr;

// Uses the largest unit that divides the cap exactly, so a message never rounds: 2097152 gives "2
// MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string Size(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Whether `inner` is `outer` or lies below it (both already free of links and dots).
bool Inside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path parts, not characters: "/data/assets2" is not inside "/data/assets",
    // though its text starts the same.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // the trailing "" of a folder written with a final '/'
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Without a '/' find gives npos and the whole name comes back.
std::string_view TopOf(std::string_view name) {
    return name.substr(0, name.find('/'));
}

}  // namespace

AssetReader::AssetReader(fs::path folder) : folder_(std::move(folder)) {}

AssetReader AssetReader::Desktop(fs::path folder) {
    AssetReader reader(std::move(folder));
#ifdef SLUICE_MUSIC_DIR
    reader.AddFallback("music", SLUICE_MUSIC_DIR);
#endif
#ifdef SLUICE_FONT_DIR
    reader.AddFallback("fonts", SLUICE_FONT_DIR);
#endif
    return reader;
}

AssetReader AssetReader::BuildDefault() {
#ifdef SLUICE_ASSET_DIR
    return Desktop(SLUICE_ASSET_DIR);
#else
    return AssetReader();
#endif
}

const AssetReader& AssetReader::Current() {
    // Built on the first call, even when a reader is already set, and kept for the rest of the
    // run.
    static const AssetReader fallback = BuildDefault();
    return gCurrent ? *gCurrent : fallback;
}

const AssetReader* AssetReader::SetCurrent(const AssetReader* reader) {
    return std::exchange(gCurrent, reader);
}

void AssetReader::AddFallback(std::string top, fs::path folder) {
    fallbacks_.emplace_back(std::move(top), std::move(folder));
}

bool AssetReader::ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // The length 2 is given because the NUL would otherwise end the literal and go unchecked.
    if (name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    std::size_t start = 0;
    for (;;) {
        // A last part has no '/' after it, so npos is cut to the name's length. For "a/" the
        // second round starts at 2, the end of the name, and its empty part refuses the trailing
        // slash.
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == name.size()) return true;
        start = end + 1;
    }
}

// The first root that has the name decides: a link to nowhere, a folder or a file outside that
// root fails at once, and later roots are not tried. Only a name not found moves on to the next
// one.
std::optional<fs::path> AssetReader::Locate(std::string_view name, std::string* error) const {
    auto fail = [&](std::string why) -> std::optional<fs::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!ValidName(name)) return fail("is not a name inside the assets folder");
    if (folder_.empty()) return fs::path(std::string(name));
    std::vector<const fs::path*> roots{&folder_};
    // The longer-than-top test keeps a bare "music" out of the fallbacks; the substr below needs
    // the '/' and something after it.
    for (const auto& [top, folder] : fallbacks_)
        if (top == TopOf(name) && name.size() > top.size()) roots.push_back(&folder);
    for (const fs::path* root : roots) {
        // The fallback is rooted at its top folder: "music/a.ogg" is its "a.ogg".
        const fs::path relative = root == &folder_
                                      ? fs::path(std::string(name))
                                      : fs::path(std::string(name.substr(TopOf(name).size() + 1)));
        const fs::path full = *root / relative;
        std::error_code ec;
        const fs::file_status status = fs::status(full, ec);
        if (!fs::exists(status)) {
            if (fs::is_symlink(fs::symlink_status(full, ec))) return fail("is a link to nowhere");
            continue;
        }
        const fs::path real = fs::canonical(full, ec);
        // The root is resolved too, so an assets folder that is itself reached through a link
        // still contains its files.
        const fs::path realRoot = ec ? fs::path() : fs::canonical(*root, ec);
        if (ec) return fail(ec.message());
        if (!Inside(real, realRoot)) return fail("leads outside the assets folder");
        if (fs::is_directory(status)) return fail("is a folder");
        if (!fs::is_regular_file(status)) return fail("is not a regular file");
        return full;
    }
    return fail("does not exist");
}

SDL_RWops* AssetReader::Open(std::string_view name, std::string* error) const {
    const std::optional<fs::path> file = Locate(name, error);
    if (!file) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
    // Without a folder Locate has not looked for the file, so a failed open is reported as a
    // missing one.
    if (!rw && error) *error = folder_.empty() ? "does not exist" : SDL_GetError();
    return rw;
}

AssetRead AssetReader::Read(std::string_view name, std::size_t maxBytes) const {
    AssetRead out;
    SDL_RWops* rw = Open(name, &out.error);
    if (!rw) return out;
    const Sint64 size = SDL_RWsize(rw);
    // Refuses a file known to be too large before reading any of it. SDL gives a negative size
    // when it cannot tell; such a file goes on to the loop, which counts the bytes itself.
    if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
        SDL_RWclose(rw);
        out.error = "is larger than " + Size(maxBytes);
        return out;
    }
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const std::size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        // A file that grew since its size was taken is still held to the cap.
        if (bytes.size() + n > maxBytes) {
            SDL_RWclose(rw);
            out.error = "is larger than " + Size(maxBytes);
            return out;
        }
        bytes.append(chunk, n);
    }
    SDL_RWclose(rw);
    out.bytes = std::move(bytes);
    return out;
}

// Opens the file rather than asking Locate, which without a folder checks only the name's form.
bool AssetReader::Exists(std::string_view name) const {
    SDL_RWops* rw = Open(name, nullptr);
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

std::vector<std::string> AssetReader::List(std::string_view folder, std::string* error) const {
    std::vector<std::string> names;
    auto fail = [&](std::string why) {
        if (error) *error = Describe(folder) + ": " + std::move(why);
        return std::vector<std::string>{};
    };
    // The empty name means the top folder here, though ValidName refuses it.
    if (!folder.empty() && !ValidName(folder))
        return fail("is not a name inside the assets folder");
    // SDL reads packaged files one by one; a package's listing needs its asset manager.
    if (folder_.empty()) return fail("cannot be listed without an assets folder");
    const fs::path root = folder.empty() ? folder_ : folder_ / std::string(folder);
    std::error_code ec;
    const fs::path real = fs::canonical(root, ec);
    const fs::path realRoot = ec ? fs::path() : fs::canonical(folder_, ec);
    if (ec) return fail(ec.message());
    if (!Inside(real, realRoot)) return fail("leads outside the assets folder");
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) names.push_back(entry.path().filename().string());
    }
    if (ec) return fail(ec.message());
    // Directory iteration has no set order; sorting gives the same list on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

std::string AssetReader::Describe(std::string_view name) const {
    if (folder_.empty()) return std::string(name);
    return (folder_ / std::string(name)).string();
}

// The name is taken after links as well: a link "a.tmj" to "/maps/b.tmj" gives a reader over
// "/maps" and the name "b.tmj". Rooted at the link's own folder, Locate would refuse the file as
// outside.
AssetFile AssetReader::Loose(const fs::path& file) {
    if (file.empty()) return {};
    std::error_code ec;
    // Made absolute first, so that a bare file name still has a parent; an empty folder would make
    // a reader that hands names straight to SDL. The weak form accepts a file that does not exist
    // yet.
    fs::path real = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec) real = file;
    return AssetFile{AssetReader(real.parent_path()), real.filename().string()};
}

}  // namespace sluice
