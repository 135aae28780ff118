/*
 * Turns the JSON text of a project file into enum and class declarations that can be searched by
 * name. Loading passes the bytes to parsing, which hands the JSON tree to a builder working in two
 * passes. The first registers enums and classes while keeping the classes' member lists as raw
 * JSON; the second resolves those members, descending into nested classes first. Problems go into
 * one shared error list and reading carries on where it can, so a single run reports several of
 * them. The types are handed out only if that list is still empty at the end.
 */
#include "platform/tiled/TiledTypes.h"

#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledValueReader.h"

namespace sluice {

// Compares the whole text with one value name at a time. With values "A" and "B", "B" gives 1 but
// the flag list "A,B" gives -1, so a list has to be split before asking.
int TiledEnumType::IndexOf(std::string_view value) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

// The first match wins, and the pointer refers into `members`, so it lasts only as long as that
// vector is left unchanged.
const TiledClassMember* TiledClassType::FindMember(std::string_view member) const {
    for (const TiledClassMember& m : members)
        if (m.name == member) return &m;
    return nullptr;
}

// Copies the members in declaration order. A nested class member brings its own complete tree of
// defaults, because its defaultValue was resolved before it was stored.
TiledValue TiledClassType::Defaults() const {
    TiledValue value;
    value.kind = TiledPropertyKind::Class;
    value.propertyType = name;
    value.members.reserve(members.size());
    for (const TiledClassMember& m : members)
        value.members.push_back(TiledProperty{m.name, m.defaultValue});
    return value;
}

const TiledClassType* TiledTypes::FindClass(std::string_view name) const {
    for (const TiledClassType& c : classes_)
        if (c.name == name) return &c;
    return nullptr;
}

const TiledEnumType* TiledTypes::FindEnum(std::string_view name) const {
    for (const TiledEnumType& e : enums_)
        if (e.name == name) return &e;
    return nullptr;
}

// Reads the project's types; class members are resolved on demand so that a class may use
// another one declared after it, and defaults of nested classes are complete before use.
class TiledTypesBuilder {
  public:
    TiledTypesBuilder(std::string file, std::vector<TiledError>* errors)
        : file_(std::move(file)), errors_(errors) {}

    void Read(const tiled::Json& root) {
        const tiled::ErrorScope top{file_, "", errors_};
        if (!root.is_object()) {
            top.Add("", "expected a JSON object");
            return;
        }
        const auto it = root.find("propertyTypes");
        // A project without custom types is valid: no error is added, so the caller gets an empty
        // set of types.
        if (it == root.end()) return;
        if (!it->is_array()) {
            top.Add("propertyTypes", "expected an array");
            return;
        }
        for (const tiled::Json& entry : *it) ReadEntry(entry);
        // Sized only once registration is over, so there is one state per class. From here on
        // classes_ must not grow: ResolveClass holds a reference into it and Lookup hands out
        // pointers to its elements.
        states_.assign(types_.classes_.size(), State::Unresolved);
        for (size_t i = 0; i < types_.classes_.size(); ++i) ResolveClass(i, 0);
    }

    TiledTypes Take() { return std::move(types_); }

  private:
    enum class State { Unresolved, Resolving, Resolved };
    static constexpr int kMaxNesting = 64;

    void ReadEntry(const tiled::Json& entry) {
        const tiled::ErrorScope top{file_, "propertyTypes", errors_};
        if (!entry.is_object()) {
            top.Add("", "expected an object for each type");
            return;
        }
        const auto name = tiled::GetString(entry, "name", top);
        const auto kind = tiled::GetString(entry, "type", top);
        if (!name || !kind) return;
        // Enums and classes share one set of names, so a class may not reuse the name of an enum
        // either. The first declaration is kept.
        if (types_.FindClass(*name) || types_.FindEnum(*name)) {
            top.Add("name", "type \"" + *name + "\" is declared twice");
            return;
        }
        if (*kind == "enum") {
            ReadEnum(entry, *name);
        } else if (*kind == "class") {
            ReadClass(entry, *name);
        } else {
            top.Add("type", "\"" + *kind + "\" is neither \"class\" nor \"enum\"");
        }
    }

    void ReadEnum(const tiled::Json& entry, const std::string& name) {
        const tiled::ErrorScope scope{file_, "enum \"" + name + "\"", errors_};
        TiledEnumType e;
        e.name = name;
        const auto storage = tiled::GetString(entry, "storageType", scope, std::string("string"));
        const auto flags = tiled::GetBool(entry, "valuesAsFlags", scope, false);
        // Tested only after both reads, so that a bad storageType and a bad valuesAsFlags are
        // reported together.
        if (!storage || !flags) return;
        if (*storage != "string" && *storage != "int") {
            scope.Add("storageType", "expected \"string\" or \"int\"");
            return;
        }
        e.storedAsInt = *storage == "int";
        e.valuesAsFlags = *flags;
        const auto values = entry.find("values");
        if (values == entry.end() || !values->is_array()) {
            scope.Add("values", values == entry.end() ? "missing" : "expected an array of strings");
            return;
        }
        for (const tiled::Json& v : *values) {
            if (!v.is_string()) {
                scope.Add("values", "expected an array of strings");
                return;
            }
            e.values.push_back(v.get<std::string>());
        }
        // Reached only when the whole enum was readable; a partly read one is never registered.
        types_.enums_.push_back(std::move(e));
    }

    void ReadClass(const tiled::Json& entry, const std::string& name) {
        const tiled::ErrorScope scope{file_, "class \"" + name + "\"", errors_};
        TiledClassType c;
        c.name = name;
        if (const auto useAs = entry.find("useAs"); useAs != entry.end()) {
            if (!useAs->is_array()) {
                scope.Add("useAs", "expected an array of strings");
            } else {
                // Entries that are not strings are left out without an error.
                for (const tiled::Json& u : *useAs)
                    if (u.is_string()) c.useAs.push_back(u.get<std::string>());
            }
        }
        // Stays an empty array when "members" is absent or of the wrong type, so the class still
        // gets its slot in rawMembers_ and the indexes keep matching.
        tiled::Json members = tiled::Json::array();
        if (const auto m = entry.find("members"); m != entry.end()) {
            if (m->is_array())
                members = *m;
            else
                scope.Add("members", "expected an array");
        }
        types_.classes_.push_back(std::move(c));
        rawMembers_.push_back(std::move(members));
    }

    // Returns the class once its members are complete; nullptr while it is being resolved (a
    // cycle).
    const TiledClassType* Lookup(const std::string& name, int depth, bool* cycle) {
        for (size_t i = 0; i < types_.classes_.size(); ++i) {
            if (types_.classes_[i].name != name) continue;
            // Meeting a class that is still Resolving means the current path has come back to it.
            // The pointer returned here is not null and its members are incomplete, so the caller
            // must test *cycle before using what it read.
            if (states_[i] == State::Resolving) {
                *cycle = true;
                return &types_.classes_[i];
            }
            ResolveClass(i, depth + 1);
            return &types_.classes_[i];
        }
        return nullptr;
    }

    void ResolveClass(size_t index, int depth) {
        if (states_[index] != State::Unresolved) return;
        TiledClassType& cls = types_.classes_[index];
        const tiled::ErrorScope scope{file_, "class \"" + cls.name + "\"", errors_};
        // The outermost class has depth 0 and each nested lookup adds 1, so depth 64 is accepted
        // and 65 is reported. Marking the class Resolved keeps the same error from being added
        // again.
        if (depth > kMaxNesting) {
            scope.Add("", "classes are nested more than " + std::to_string(kMaxNesting) + " deep");
            states_[index] = State::Resolved;
            return;
        }
        // Must be set before any member is read, since Lookup recognises a cycle by this state.
        states_[index] = State::Resolving;
        // Each call has its own flag. If A has a member of class B and B one of class A, resolving
        // A enters B, whose lookup of A sets B's flag; the error lands on B's member, while A's
        // flag stays false.
        bool cycle = false;
        const tiled::ValueReader reader(
            [&](const std::string& n) { return Lookup(n, depth, &cycle); },
            [this](const std::string& n) { return types_.FindEnum(n); }, nullptr);
        // A bad member is skipped rather than ending the loop, so the remaining ones are still
        // checked.
        for (const tiled::Json& m : rawMembers_[index]) {
            if (!m.is_object()) {
                scope.Add("members", "expected an object for each member");
                continue;
            }
            const auto name = tiled::GetString(m, "name", scope);
            if (!name) continue;
            const tiled::ErrorScope memberScope{file_, scope.where + " member \"" + *name + "\"",
                                                errors_};
            auto type = tiled::GetString(m, "type", memberScope);
            // Project files write "propertyType"; maps write "propertytype".
            auto propertyType =
                tiled::GetString(m, m.contains("propertyType") ? "propertyType" : "propertytype",
                                 memberScope, std::string());
            if (!type || !propertyType) continue;
            // Cleared for each member, or one cyclic member would make the following ones fail
            // too.
            cycle = false;
            const auto valueType = reader.Resolve(*type, *propertyType, *name, scope);
            if (cycle) {
                scope.Add(*name, "members form a cycle through class \"" + *propertyType + "\"");
                continue;
            }
            if (!valueType) continue;
            TiledClassMember member;
            member.name = *name;
            member.kind = valueType->kind;
            member.propertyType = valueType->propertyType;
            const auto value = m.find("value");
            std::optional<TiledValue> def;
            if (value != m.end())
                def = reader.Read(*value, *valueType, *name, scope);
            else
                def = ZeroValue(*valueType, reader);
            // Tested again because reading the default can also go through Lookup and meet an
            // unfinished class.
            if (cycle) {
                scope.Add(*name, "members form a cycle through class \"" + *propertyType + "\"");
                continue;
            }
            if (!def) continue;
            member.defaultValue = std::move(*def);
            cls.members.push_back(std::move(member));
        }
        // Set even if some members failed, so later lookups do not repeat the work and its errors.
        states_[index] = State::Resolved;
    }

    // Default for a member without a "value". An empty object read as a class yields that class's
    // own defaults. A plain enum with values "Low" and "High" gives "Low" with index 0, while a
    // flag enum keeps empty text and no bits. Other kinds keep the initial values of TiledValue.
    std::optional<TiledValue> ZeroValue(const tiled::ValueType& type,
                                        const tiled::ValueReader& reader) {
        if (type.kind == TiledPropertyKind::Class)
            return reader.ReadClass(tiled::Json::object(), type.propertyType, "",
                                    {file_, "", errors_});
        TiledValue v;
        v.kind = type.kind;
        v.propertyType = type.propertyType;
        if (type.kind == TiledPropertyKind::Enum) {
            const TiledEnumType* e = types_.FindEnum(type.propertyType);
            if (e && !e->valuesAsFlags && !e->values.empty()) v.stringValue = e->values[0];
        }
        return v;
    }

    std::string file_;
    std::vector<TiledError>* errors_;
    TiledTypes types_;
    // Runs parallel to types_.classes_ and states_: the same index means the same class in all
    // three.
    std::vector<tiled::Json> rawMembers_;
    std::vector<State> states_;
};

TiledTypesResult ParseTiledTypes(std::string_view json, const std::string& fileName) {
    TiledTypesResult result;
    try {
        tiled::Json root;
        try {
            root = tiled::Json::parse(json);
        } catch (const tiled::Json::exception& e) {
            result.errors.push_back(
                TiledError{fileName, "", "", std::string("malformed JSON: ") + e.what()});
            return result;
        }
        TiledTypesBuilder builder(fileName, &result.errors);
        builder.Read(root);
        if (result.errors.empty()) result.types = builder.Take();
    } catch (const std::exception& e) {
        // Clears the types before adding the error, so that a result never carries both.
        result.types.reset();
        result.errors.push_back(
            TiledError{fileName, "", "", std::string("cannot be read: ") + e.what()});
    }
    return result;
}

TiledTypesResult LoadTiledTypes(const AssetFile& projectFile) {
    const std::string fileName = projectFile.reader.Describe(projectFile.name);
    AssetRead read = projectFile.reader.Read(projectFile.name, TiledLimits::kMaxFileBytes);
    if (!read.bytes) {
        TiledTypesResult result;
        // read.error continues the sentence begun here, hence the "it" before it.
        result.errors.push_back(TiledError{fileName, "", "", "cannot be read: it " + read.error});
        return result;
    }
    return ParseTiledTypes(*read.bytes, fileName);
}

}  // namespace sluice
