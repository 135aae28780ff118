/*
 * Holds named pictures in one process-wide map and stamps each Publish with the next value of a
 * shared counter, which is how a reader can notice new pixels.
 */
#include "platform/render/LivePictures.h"

#include <cstring>
#include <map>

namespace sluice {
namespace {

std::map<std::string, LivePicture, std::less<>>& Store() {
    static std::map<std::string, LivePicture, std::less<>> pictures;
    return pictures;
}

// One counter serves all names, so a name removed and published again still gets a higher serial
// than before.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

void LivePictures::Publish(const std::string& name, Picture picture) {
    LivePicture& live = Store()[name];
    live.picture = std::move(picture);
    live.serial = NextSerial();
}

void LivePictures::Publish(const std::string& name, int width, int height,
                           const std::uint8_t* rgba) {
    LivePicture& live = Store()[name];
    Picture& p = live.picture;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // With a null rgba the buffer is resized but its old bytes stay.
    if (rgba && !p.rgba.empty()) std::memcpy(p.rgba.data(), rgba, p.rgba.size());
    live.serial = NextSerial();
}

const LivePicture* LivePictures::Find(std::string_view name) {
    auto& store = Store();
    if (store.empty()) return nullptr;
    auto it = store.find(name);
    // The pointer stays valid until Remove, as map nodes do not move.
    return it == store.end() ? nullptr : &it->second;
}

void LivePictures::Remove(std::string_view name) {
    auto& store = Store();
    auto it = store.find(name);
    if (it != store.end()) store.erase(it);
}

std::string LivePictures::UniqueName(std::string_view prefix) {
    static std::uint64_t count = 0;
    return std::string(prefix) + "#" + std::to_string(++count);
}

}  // namespace sluice
