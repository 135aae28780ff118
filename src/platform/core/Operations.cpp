/*
 * Splits operation calls written as text into a name and an optional argument, and checks them
 * against a table of known operations. Check parses the text, looks the name up through the chain
 * of tables and has CheckArgument judge the argument. An empty string means the call is fine.
 */
#include "platform/core/Operations.h"

#include <charconv>

namespace sluice {

// Returns views into text, which must outlive the result. "go(12)" gives name "go" and argument
// "12"; "go()" has an argument that is empty; without a closing parenthesis the whole text is the
// name.
OperationCall ParseOperationCall(std::string_view text) {
    const auto open = text.find('(');
    if (open == std::string_view::npos || text.empty() || text.back() != ')')
        return {text, {}, false};
    return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2), true};
}

bool ArgAsInt(const OperationCall& call, int& out) {
    if (!call.hasArg) return false;
    int v = 0;
    const char* end = call.arg.data() + call.arg.size();
    auto [ptr, ec] = std::from_chars(call.arg.data(), end, v);
    // Requiring the parse to reach the end rejects "3x"; out is left untouched on failure.
    if (ec != std::errc{} || ptr != end) return false;
    out = v;
    return true;
}

// Adding a name already in this table merges in only the parts that are set. Base tables are not
// searched, so reusing a base name makes a new entry that Find meets first.
Operation& OperationTable::Add(Operation op) {
    for (Operation& o : own_) {
        if (o.name != op.name) continue;
        if (op.run) o.run = std::move(op.run);
        if (op.make) o.make = std::move(op.make);
        if (op.arg != OperationArg::kNone) o.arg = op.arg;
        if (op.defaultInt) o.defaultInt = op.defaultInt;
        return o;
    }
    own_.push_back(std::move(op));
    return own_.back();
}

const Operation* OperationTable::Find(std::string_view name) const {
    for (const OperationTable* t = this; t; t = t->base_)
        for (const Operation& o : t->own_)
            if (o.name == name) return &o;
    return nullptr;
}

std::string CheckArgument(const Operation& op, const OperationCall& call) {
    int n = 0;
    switch (op.arg) {
        case OperationArg::kNone:
            return call.hasArg ? "takes no argument" : "";
        case OperationArg::kInt:
            // The default covers "go" but not "go()", whose empty argument fails to parse.
            if (!call.hasArg && op.defaultInt) return "";
            return ArgAsInt(call, n) ? "" : "needs a whole number, as in \"" + op.name + "(1)\"";
        case OperationArg::kText:
            return "";
    }
    return "";
}

std::string OperationTable::Check(std::string_view callText) const {
    const OperationCall call = ParseOperationCall(callText);
    const Operation* op = Find(call.name);
    if (!op) return "no operation \"" + std::string(call.name) + "\"";
    std::string why = CheckArgument(*op, call);
    return why.empty() ? why : "operation \"" + op->name + "\" " + why;
}

}  // namespace sluice
