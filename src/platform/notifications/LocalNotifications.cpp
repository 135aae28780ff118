/*
 * Keeps a list of scheduled notifications in memory and mirrors it as JSON in a data folder. The
 * constructor loads the file, and scheduling, cancelling and opening each change the list and then
 * write the whole of it back. Requests from the app and entries from the file pass the same limits
 * check, so the list holds nothing the app could not have scheduled itself. With no folder,
 * loading and saving do nothing and the list lives as long as the object.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include "platform/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/tiled/TiledValueReader.h"
#include "platform/time/LocalClock.h"

namespace sluice {

namespace {

// Not owned: whoever installs a service must install another or null before destroying it.
LocalNotifications* gCurrent = nullptr;
// One below the largest 32-bit int; the limit itself is an accepted id.
constexpr int kMaxId = 2147483646;
// Counted in bytes by std::string::size(), so text with multi-byte UTF-8 characters reaches it
// with fewer characters.
constexpr std::size_t kMaxText = 1024;
constexpr std::size_t kMaxPattern = 32;

using Json = nlohmann::json;

Json ColorJson(Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// The file is outside input: a number out of a field's range is refused (the checked
// readers below), because nlohmann's get<int>() / get<float>() convert with a plain cast,
// which is undefined then.
using tiled::AsFloat;
using tiled::AsInt;

// The unsigned test must come first, because is_number_integer() is true for unsigned values as
// well. Without it 9223372036854775808, one above INT64_MAX, would be converted to a negative
// number instead of being refused. A number written with a fraction, such as 5.0, is refused too.
std::optional<std::int64_t> CheckedInt64(const Json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

// All or nothing: one bad component gives the default colour, never a mix of read and default
// parts.
Color ColorFrom(const Json& j) {
    Color c;
    if (!j.is_array() || j.size() != 4) return c;
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto f = AsFloat(j[i]);
        if (!f) return c;
        parts[i] = *f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// These names are stored in the file, so ImportanceFrom must know each one. The final return
// covers a value outside the enum.
const char* ImportanceName(NotificationImportance i) {
    switch (i) {
        case NotificationImportance::kDefault:
            return "default";
        case NotificationImportance::kHigh:
            return "high";
        case NotificationImportance::kMax:
            return "max";
    }
    return "default";
}

// An unknown name reads as the default importance, so it does not cost the entry its place in the
// schedule.
NotificationImportance ImportanceFrom(const std::string& s) {
    if (s == "high") return NotificationImportance::kHigh;
    if (s == "max") return NotificationImportance::kMax;
    return NotificationImportance::kDefault;
}

// Shared by Schedule and FromJson, so a limit changed here also decides which saved entries
// survive the next load. Stops at the first failure and writes why only then.
bool Fits(const NotificationRequest& r, std::string* why) {
    if (r.id < 0 || r.id > kMaxId) {
        *why = "id out of range";
        return false;
    }
    if (r.delaySeconds < 0 || r.delaySeconds > LocalNotifications::kMaxDelaySeconds) {
        *why = "delay out of range";
        return false;
    }
    for (const std::string* t :
         {&r.title, &r.message, &r.tickerText, &r.smallIcon, &r.largeIcon, &r.callbackData})
        if (t->size() > kMaxText) {
            *why = "a text is too long";
            return false;
        }
    if (r.vibrationPatternMs.size() > kMaxPattern) {
        *why = "vibration pattern too long";
        return false;
    }
    return true;
}

// Each key here is read back by name in FromJson; a key renamed in one place only would quietly
// load as its fallback.
Json ToJson(const ScheduledNotification& n) {
    const NotificationRequest& r = n.request;
    return Json{{"id", r.id},
                {"due", n.due.ToText()},
                {"delaySeconds", r.delaySeconds},
                {"title", r.title},
                {"message", r.message},
                {"sound", r.sound},
                {"vibrate", r.vibrate},
                {"vibrationPatternMs", r.vibrationPatternMs},
                {"tickerText", r.tickerText},
                {"light", r.light},
                {"lightOnMs", r.lightOnMs},
                {"lightOffMs", r.lightOffMs},
                {"lightColor", ColorJson(r.lightColor)},
                {"smallIcon", r.smallIcon},
                {"smallIconColor", ColorJson(r.smallIconColor)},
                {"largeIcon", r.largeIcon},
                {"callbackData", r.callbackData},
                {"exactTiming", r.exactTiming},
                {"importance", ImportanceName(r.importance)}};
}

// Reads one field without throwing: a missing key, a wrong type or a number out of range gives the
// fallback. int and int64 take the checked readers, while strings and bools rely on get() throwing
// on a type mismatch.
template <typename T>
T Value(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, int>) {
        return AsInt(*it).value_or(fallback);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return CheckedInt64(*it).value_or(fallback);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        // One bad element discards the whole list, since a pattern with an entry missing would be
        // a different pattern.
        if (!it->is_array()) return fallback;
        std::vector<int> values;
        for (const Json& v : *it) {
            const auto i = AsInt(v);
            if (!i) return fallback;
            values.push_back(*i);
        }
        return values;
    } else {
        try {
            return it->get<T>();
        } catch (const Json::exception&) {
            return fallback;
        }
    }
}

std::optional<ScheduledNotification> FromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    ScheduledNotification n;
    NotificationRequest& r = n.request;
    const auto due = LocalDateTime::Parse(Value<std::string>(j, "due", ""));
    if (!due) return std::nullopt;
    n.due = *due;
    // The fallback of -1 lies outside the allowed range, so an entry with a missing or malformed
    // id or delay is refused by Fits below. The other fields have fallbacks that pass.
    r.id = Value<int>(j, "id", -1);
    r.delaySeconds = Value<std::int64_t>(j, "delaySeconds", -1);
    r.title = Value<std::string>(j, "title", "");
    r.message = Value<std::string>(j, "message", "");
    r.sound = Value<bool>(j, "sound", true);
    r.vibrate = Value<bool>(j, "vibrate", false);
    r.vibrationPatternMs = Value<std::vector<int>>(j, "vibrationPatternMs", {});
    r.tickerText = Value<std::string>(j, "tickerText", "");
    r.light = Value<bool>(j, "light", false);
    r.lightOnMs = Value<int>(j, "lightOnMs", 0);
    r.lightOffMs = Value<int>(j, "lightOffMs", 0);
    if (auto it = j.find("lightColor"); it != j.end()) r.lightColor = ColorFrom(*it);
    r.smallIcon = Value<std::string>(j, "smallIcon", "");
    if (auto it = j.find("smallIconColor"); it != j.end()) r.smallIconColor = ColorFrom(*it);
    r.largeIcon = Value<std::string>(j, "largeIcon", "");
    r.callbackData = Value<std::string>(j, "callbackData", "");
    r.exactTiming = Value<bool>(j, "exactTiming", false);
    r.importance = ImportanceFrom(Value<std::string>(j, "importance", "default"));
    std::string why;
    if (!Fits(r, &why)) return std::nullopt;
    return n;
}

}  // namespace

// Loading comes first because each later save rewrites the whole file: starting from an empty list
// would erase what earlier runs scheduled.
LocalNotifications::LocalNotifications(DataFolder* folder) : folder_(folder) {
    Load();
}

LocalNotifications* LocalNotifications::Current() {
    return gCurrent;
}

// Returns the previous service, so that a caller can put it back afterwards.
LocalNotifications* LocalNotifications::SetCurrent(LocalNotifications* service) {
    return std::exchange(gCurrent, service);
}

// The call counter includes refused requests. The due time is fixed here from the local clock.
bool LocalNotifications::Schedule(const NotificationRequest& request) {
    ++scheduleCalls_;
    std::string why;
    if (!Fits(request, &why)) {
        Log::Error("notifications: not scheduled: ", why);
        return false;
    }
    auto same = std::find_if(scheduled_.begin(), scheduled_.end(),
                             [&](const auto& n) { return n.request.id == request.id; });
    // Only a new id needs a free place: with 64 entries kept, a request that reuses one of their
    // ids still succeeds.
    if (same == scheduled_.end() && scheduled_.size() >= kMaxScheduled) {
        Log::Error("notifications: not scheduled: the schedule is full");
        return false;
    }
    ScheduledNotification n{request, LocalClock::Current().Now().PlusSeconds(request.delaySeconds)};
    // A replacement keeps its old position in the list, which decides ties in Listing.
    if (same != scheduled_.end())
        *same = std::move(n);
    else
        scheduled_.push_back(std::move(n));
    Save();
    return true;
}

void LocalNotifications::CancelAll() {
    ++cancelCalls_;
    scheduled_.clear();
    Save();
}

// An unknown id leaves both the schedule and any earlier opened entry as they were.
bool LocalNotifications::OpenFrom(int id) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [id](const auto& n) { return n.request.id == id; });
    if (it == scheduled_.end()) return false;
    // Copied before the erase, which destroys or overwrites the element the iterator refers to.
    opened_ = *it;
    scheduled_.erase(it);
    Save();
    return true;
}

std::string LocalNotifications::Listing(const LocalDateTime& now) const {
    if (scheduled_.empty()) return "(none)\n";
    // Sorts pointers, so the schedule's own order is untouched. Being stable, the sort lists
    // entries with equal due times in schedule order.
    std::vector<const ScheduledNotification*> byDue;
    for (const auto& n : scheduled_) byDue.push_back(&n);
    std::stable_sort(byDue.begin(), byDue.end(),
                     [](const auto* a, const auto* b) { return a->due < b->due; });
    std::ostringstream out;
    for (const auto* n : byDue) {
        out << n->request.id << "  " << n->due.ToText() << (n->due <= now ? " (due)" : "") << "  ["
            << n->request.callbackData << "]  " << n->request.message << "\n";
    }
    return out.str();
}

// Each failure leaves the list empty and the file as it is; the next save overwrites it.
void LocalNotifications::Load() {
    scheduled_.clear();
    if (!folder_ || !folder_->Exists(kFileName)) return;
    const auto text = folder_->Read(kFileName, kMaxFileBytes);
    if (!text) {
        Log::Error("notifications: ", kFileName, " is too large or unreadable; schedule empty");
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const Json doc = Json::parse(*text, nullptr, false);
    // The order matters: operator[] on a const document needs an object that has the key, so both
    // are established before it is used.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scheduled") ||
        !doc["scheduled"].is_array()) {
        Log::Error("notifications: ", kFileName, " is not a schedule; schedule empty");
        return;
    }
    int dropped = 0;
    for (const auto& entry : doc["scheduled"]) {
        auto n = FromJson(entry);
        // The cap holds for the file too: of 70 good entries the first 64 are kept and 6 are
        // counted as dropped.
        if (!n || scheduled_.size() >= kMaxScheduled) {
            ++dropped;
            continue;
        }
        scheduled_.push_back(std::move(*n));
    }
    if (dropped > 0) Log::Warning("notifications: dropped ", dropped, " unreadable entries");
}

// A failed write is only logged; the list in memory stays changed.
void LocalNotifications::Save() const {
    if (!folder_) return;
    Json list = Json::array();
    for (const auto& n : scheduled_) list.push_back(ToJson(n));
    // The inner braces form a pair whose first part is a string, which nlohmann turns into an
    // object with one key rather than an array.
    const Json doc{{"scheduled", std::move(list)}};
    if (!folder_->WriteAllBytes(kFileName, doc.dump(2) + "\n"))
        Log::Error("notifications: could not write ", kFileName);
}

}  // namespace sluice
