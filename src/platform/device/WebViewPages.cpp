/*
 * Keeps the state of the plug-in's web pages and carries traffic both ways. Calls by name enter
 * through Call, which checks the argument count, updates the shared state, tells the drawer if one
 * is set, and then writes the journal. Messages from a page go out through SendMessage, which
 * looks up the receiver object in the current engine and runs its named operation. All of it
 * shares one static state, which ResetStatics puts back to its defaults.
 */
#include "platform/device/WebViewPages.h"

#include "platform/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace sluice {

namespace {

struct State {
    WebViewPages::Drawer* drawer = nullptr;
    WebViewPages::Page open = WebViewPages::Page::None;
    std::string exit, moreGames;
    std::vector<std::string> journal;
};

State& S() {
    static State state;
    return state;
}

// Builds the journal line: "showExitView" with "a" and "b" gives "showExitView(a, b)", and no
// arguments give "hideWebView()".
void Note(std::string_view method, const std::vector<std::string>& args) {
    std::string line(method);
    line += '(';
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    line += ')';
    S().journal.push_back(std::move(line));
}

void Open(WebViewPages::Page page, const std::string& address) {
    // Set before the drawer is told, so openPage() already names the new page inside ShowPage.
    S().open = page;
    if (S().drawer)
        S().drawer->ShowPage(page, address);
    else
        Log::Info("plug-in: page ", address, " opened (no drawer)");
}

}  // namespace

// Must list the same names as the chain in Call: WebViewPlugin asks here first, so a name missing
// here never reaches Call from there.
bool WebViewPages::Handles(std::string_view method) {
    return method == "SetToastObj" || method == "LoadDummyExitView" ||
           method == "LoadDummyMoreGamesView" || method == "showMoreGamesView" ||
           method == "showExitView" || method == "hideWebView";
}

bool WebViewPages::Call(std::string_view method, const std::vector<std::string>& args) {
    // Each branch checks the count before it reads args[0]. A wrong count is logged and ends the
    // call before any state changes or a journal line is written.
    auto want = [&](std::size_t n) {
        if (args.size() == n) return true;
        Log::Error("plug-in: ", method, " takes ", n, " arguments, not ", args.size());
        return false;
    };
    if (method == "SetToastObj") {
        if (!want(0)) return false;
    } else if (method == "LoadDummyExitView") {
        if (!want(1)) return false;
        S().exit = args[0];
    } else if (method == "LoadDummyMoreGamesView") {
        if (!want(1)) return false;
        S().moreGames = args[0];
    } else if (method == "showMoreGamesView") {
        // The second argument is required and journalled, but only the address goes to the drawer.
        if (!want(2)) return false;
        Open(Page::MoreGames, args[0]);
    } else if (method == "showExitView") {
        if (!want(2)) return false;
        Open(Page::Exit, args[0]);
    } else if (method == "hideWebView") {
        if (!want(0)) return false;
        S().open = Page::None;
        if (S().drawer) S().drawer->HidePages();
    } else {
        return false;
    }
    Note(method, args);
    return true;
}

void WebViewPages::SetDrawer(Drawer* drawer) {
    S().drawer = drawer;
}

WebViewPages::Drawer* WebViewPages::drawer() {
    return S().drawer;
}

// The page is marked closed before the receiver runs, so a page that the receiver opens in answer
// stays open. It stays closed even when nobody takes the message.
bool WebViewPages::SendMessage(std::string_view message, std::string_view arg) {
    // A page that sends a message has closed itself (OpenLink keeps the page open).
    if (message != "OpenLink") S().open = Page::None;
    Engine* engine = Engine::TryCurrent();
    SceneObject* receiver = engine ? engine->Find(kReceiverObject, true) : nullptr;
    if (!receiver) {
        Log::Error("plug-in: no object ", kReceiverObject, " for ", message);
        return false;
    }
    const std::string call = std::string(message) + "(" + std::string(arg) + ")";
    for (const auto& component : receiver->components()) {
        const OperationTable* ops = component->operations();
        // The first component with the operation gets the call and its result is final; later
        // components are not tried. Returning at once also means the loop never goes on over a
        // component list that the call may have changed.
        if (ops && ops->Find(message)) return component->CallAction(call);
    }
    Log::Error("plug-in: ", kReceiverObject, " takes no message ", message);
    return false;
}

WebViewPages::Page WebViewPages::openPage() {
    return S().open;
}
const std::string& WebViewPages::preloadedExit() {
    return S().exit;
}
const std::string& WebViewPages::preloadedMoreGames() {
    return S().moreGames;
}
const std::vector<std::string>& WebViewPages::journal() {
    return S().journal;
}

// Drops the drawer too, so it has to be installed again.
void WebViewPages::ResetStatics() {
    S() = State{};
}

}  // namespace sluice
