#pragma once
// Operations a component class offers by name: to buttons, delayed calls and sequences started
// by name. Each class has one table (OperationsOf<T>()), filled once by the component registry
// where the class is registered, and read by Component::CallAction / MakeRoutine. A class's
// table falls back to the table of the class its ComponentOf derives from.
//
// A call names the operation and may carry one argument: "ShowPage(4)", "OpenLink(com.x)".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Routine.h"

namespace sluice {

class Component;

// A call's text split into the operation's name and its argument.
struct OperationCall {
    std::string_view name;
    std::string_view arg;  // text between the parentheses; empty when none
    bool hasArg = false;
};
OperationCall ParseOperationCall(std::string_view text);
// The argument as a whole number; false (and nothing written) when it is not one.
bool ArgAsInt(const OperationCall& call, int& out);

enum class OperationArg { kNone, kInt, kText };

struct Operation {
    std::string name;
    OperationArg arg = OperationArg::kNone;
    std::optional<int> defaultInt;  // an int operation called without its number gets this
    // An action runs now; a sequence is made to be started. An operation may have both (the
    // action is what a call runs); a call of one with only a sequence starts the sequence.
    std::function<void(Component&, const OperationCall&)> run;
    std::function<Routine(Component&, const OperationCall&)> make;
};

class OperationTable {
  public:
    // Adds an operation; one of the same name gets the new action or sequence.
    Operation& Add(Operation op);
    // This class's operation of that name, or its base class's; null when neither has one.
    const Operation* Find(std::string_view name) const;
    // Why the call cannot run ("no operation", a missing or bad argument); empty when it can.
    std::string Check(std::string_view callText) const;
    void SetBase(const OperationTable* base) { base_ = base; }
    const OperationTable* base() const { return base_; }
    const std::vector<Operation>& own() const { return own_; }

  private:
    std::vector<Operation> own_;
    const OperationTable* base_ = nullptr;
};

// Why the call does not fit the operation; empty when it does.
std::string CheckArgument(const Operation& op, const OperationCall& call);

// The table of class T; a ComponentOf's table falls back to its base class's table.
template <typename T>
OperationTable& OperationsOf() {
    static OperationTable table = [] {
        OperationTable t;
        if constexpr (requires { typename T::OperationsBase; }) {
            using Base = typename T::OperationsBase;
            if constexpr (!std::is_same_v<Base, Component> && !std::is_same_v<Base, T>)
                t.SetBase(&OperationsOf<Base>());
        }
        return t;
    }();
    return table;
}

}  // namespace sluice
