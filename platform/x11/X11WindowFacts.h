#pragma once
// The questions the watch loop asks about windows on every tick (mapped or not,
// minimised or not, class, title), each split into sending the requests and
// reading their answers, so that the questions about many windows share one round
// trip to the server. Internal to platform/x11.

#include <cstdint>
#include <string>

#include "platform/Desktop.h"
#include "platform/x11/X11Connection.h"

namespace platform::x11 {

// Whether the window exists and is viewable (mapped, and its parents too).
struct MapStateRequest {
  xcb_get_window_attributes_cookie_t attributes;
};
MapStateRequest askMapState(Connection& connection, Window w);
// exists: the window was there; viewable: it is mapped and all its parents are.
void readMapState(Connection& connection, MapStateRequest request, bool& exists, bool& viewable);

// Minimised: _NET_WM_STATE holds _NET_WM_STATE_HIDDEN, or WM_STATE is iconic.
struct MinimizedRequest {
  Connection::PropertyRequest netWmState;
  Connection::PropertyRequest wmState;
};
MinimizedRequest askMinimized(Connection& connection, Window w);
bool readMinimized(Connection& connection, MinimizedRequest request);

// The class part of WM_CLASS ("" when missing).
struct ClassRequest {
  Connection::PropertyRequest wmClass;
};
ClassRequest askClass(Connection& connection, Window w);
std::string readClass(Connection& connection, ClassRequest request);

// _NET_WM_NAME, or WM_NAME when that is empty.
struct TitleRequest {
  Connection::PropertyRequest netWmName;
  Connection::PropertyRequest wmName;
};
TitleRequest askTitle(Connection& connection, Window w);
std::string readTitle(Connection& connection, TitleRequest request);

// _NET_WM_PID, when WM_CLIENT_MACHINE names this machine or is missing (a process
// id of another machine means nothing here): 0 otherwise.
struct ProcessRequest {
  Connection::PropertyRequest netWmPid;
  Connection::PropertyRequest clientMachine;
};
ProcessRequest askProcess(Connection& connection, Window w);
std::uint32_t readProcess(Connection& connection, ProcessRequest request);

// All of the above for one window.
struct FactsRequest {
  MapStateRequest mapState;
  MinimizedRequest minimized;
  ClassRequest windowClass;
  TitleRequest title;
  ProcessRequest process;
};
FactsRequest askFacts(Connection& connection, Window w);
WindowFacts readFacts(Connection& connection, FactsRequest request);

}  // namespace platform::x11
