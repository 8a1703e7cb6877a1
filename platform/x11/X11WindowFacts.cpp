#include "platform/x11/X11WindowFacts.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace platform::x11 {

namespace {

constexpr unsigned long kIconicState = 3;

}  // namespace

MapStateRequest askMapState(Connection& connection, Window w) {
  return {xcb_get_window_attributes(connection.xcb(), static_cast<xcb_window_t>(w))};
}

void readMapState(Connection& connection, MapStateRequest request, bool& exists, bool& viewable) {
  const auto a = connection.reply(xcb_get_window_attributes_reply, request.attributes);
  exists = a != nullptr;
  viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

MinimizedRequest askMinimized(Connection& connection, Window w) {
  const Atoms& atoms = connection.atoms();
  return {connection.askProperty(w, atoms.netWmState, XA_ATOM),
          connection.askProperty(w, atoms.wmState, atoms.wmState)};
}

bool readMinimized(Connection& connection, MinimizedRequest request) {
  const Atoms& atoms = connection.atoms();
  const auto states = Connection::items32(connection.answer(request.netWmState), XA_ATOM);
  const auto wmState = Connection::items32(connection.answer(request.wmState), atoms.wmState);
  if (states && std::find(states->begin(), states->end(), atoms.netWmStateHidden) != states->end()) return true;
  return wmState && !wmState->empty() && (*wmState)[0] == kIconicState;
}

ClassRequest askClass(Connection& connection, Window w) {
  return {connection.askProperty(w, XA_WM_CLASS, XA_STRING)};
}

std::string readClass(Connection& connection, ClassRequest request) {
  const auto p = connection.answer(request.wmClass);
  if (!p || p->type != XA_STRING || p->format != 8) return {};
  // WM_CLASS holds the instance name and the class name, each ending in a zero
  // byte; a value without the second part has an empty class.
  const auto& bytes = p->bytes;
  const auto nameEnd = std::find(bytes.begin(), bytes.end(), 0);
  if (nameEnd == bytes.end()) return {};
  return std::string(nameEnd + 1, std::find(nameEnd + 1, bytes.end(), 0));
}

TitleRequest askTitle(Connection& connection, Window w) {
  return {connection.askProperty(w, connection.atoms().netWmName, AnyPropertyType),
          connection.askProperty(w, XA_WM_NAME, AnyPropertyType)};
}

std::string readTitle(Connection& connection, TitleRequest request) {
  std::string title = connection.text(connection.answer(request.netWmName));
  std::string plain = connection.text(connection.answer(request.wmName));
  return title.empty() ? plain : title;
}

ProcessRequest askProcess(Connection& connection, Window w) {
  return {connection.askProperty(w, connection.atoms().netWmPid, XA_CARDINAL),
          connection.askProperty(w, XA_WM_CLIENT_MACHINE, AnyPropertyType)};
}

std::uint32_t readProcess(Connection& connection, ProcessRequest request) {
  const auto pid = Connection::items32(connection.answer(request.netWmPid), XA_CARDINAL);
  const std::string machine = connection.text(connection.answer(request.clientMachine));
  if (!pid || pid->empty()) return 0;
  if (!machine.empty()) {
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) != 0 || machine != host) return 0;
  }
  return static_cast<std::uint32_t>((*pid)[0]);
}

FactsRequest askFacts(Connection& connection, Window w) {
  return {askMapState(connection, w), askMinimized(connection, w), askClass(connection, w),
          askTitle(connection, w), askProcess(connection, w)};
}

WindowFacts readFacts(Connection& connection, FactsRequest request) {
  WindowFacts facts;
  readMapState(connection, request.mapState, facts.exists, facts.visible);
  facts.minimized = readMinimized(connection, request.minimized);
  facts.windowClass = readClass(connection, request.windowClass);
  facts.title = readTitle(connection, request.title);
  facts.processId = readProcess(connection, request.process);
  return facts;
}

}  // namespace platform::x11
