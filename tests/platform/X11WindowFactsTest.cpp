/*
 * Sets window properties over one X connection and checks how the desktop reads them over another.
 * A table pairs each setup with the facts it must yield, and the same comparison serves batched,
 * single and listed answers. The server keeps no order between two connections, so the setting
 * side is synced before the desktop asks. Changes to the root window or to the pointer mapping
 * outlive the test's connection, so the tests that make them put the old values back at the end.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11TestWindow.h"

// The window questions the watch loop asks on every tick are sent together and
// read afterwards; these tests set the properties another program would set, over
// a connection of their own, and check that the batched answers and the single
// ones both read them right.

namespace {

using platform::WindowFacts;
using platform::WindowId;
using platform::WindowRect;

// Plays the foreign program and owns its connection. The helpers pass the display to Xlib
// unchecked, so isOpen must hold before they are called.
class OtherProgram {
 public:
  OtherProgram() : d_(XOpenDisplay(nullptr)) {}
  // Closing the connection also destroys the windows made over it, so the tests need not remove
  // them.
  ~OtherProgram() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  // A copy would close the same display a second time.
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool isOpen() const { return d_ != nullptr; }
  Display* d() const { return d_; }
  // False lets the server create a name it does not know yet, so the atom is valid even if no
  // program has used it.
  Atom atom(const char* name) { return XInternAtom(d_, name, False); }

  // A window outside the window manager's care, so that its properties stay as set.
  Window create(int x, int y, int width, int height, int border, bool mapped) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const Window w = XCreateWindow(d_, DefaultRootWindow(d_), x, y, width, height, border, CopyFromParent,
                                   InputOutput, CopyFromParent, CWOverrideRedirect, &a);
    if (mapped) XMapWindow(d_, w);
    // After the sync the server has the window, so another connection can ask about it.
    XSync(d_, False);
    return w;
  }
  // With format 8 the length counts bytes and comes from the string's size, so zeros inside the
  // value are kept.
  void setBytes(Window w, Atom name, Atom type, const std::string& value) {
    XChangeProperty(d_, w, name, type, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
  }
  // With format 32 Xlib expects an array of C longs even where a long has 64 bits, so the items
  // must not be packed into 32-bit integers.
  void setLongs(Window w, Atom name, Atom type, const std::vector<long>& items) {
    XChangeProperty(d_, w, name, type, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
  }

 private:
  Display* d_;
};

std::string hostName() {
  // The last byte stays zero, since a host name cut to fit need not be terminated.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

// One row of the table. The facts are listed as exists, visible, minimized, class, title and
// process id; a row that leaves out the last expects its default.
struct FactsCase {
  const char* name;
  bool mapped;
  // Sets the window's properties.
  void (*setUp)(OtherProgram& p, Window w);
  WindowFacts expected;
};

const std::vector<FactsCase>& factsCases() {
  // The lambdas capture nothing, so they convert to the plain function pointer of the row. Titles
  // are expected in UTF-8: the single Latin-1 byte E9 must come back as the two bytes C3 A9.
  static const std::vector<FactsCase> cases = {
      {"bare window", false, [](OtherProgram&, Window) {}, {true, false, false, "", ""}},
      {"mapped", true, [](OtherProgram&, Window) {}, {true, true, false, "", ""}},
      {"EWMH title in UTF-8", false,
       [](OtherProgram& p, Window w) { p.setBytes(w, p.atom("_NET_WM_NAME"), p.atom("UTF8_STRING"), "Spiel \xC3\x9C"); },
       {true, false, false, "", "Spiel \xC3\x9C"}},
      {"plain Latin-1 title converted", false,
       [](OtherProgram& p, Window w) { p.setBytes(w, XA_WM_NAME, XA_STRING, "Caf\xE9"); },
       {true, false, false, "", "Caf\xC3\xA9"}},
      {"EWMH title before the plain one", false,
       [](OtherProgram& p, Window w) {
         // Both titles are set, so the result shows which one wins and not merely which one is
         // there.
         p.setBytes(w, XA_WM_NAME, XA_STRING, "Plain");
         p.setBytes(w, p.atom("_NET_WM_NAME"), p.atom("UTF8_STRING"), "Wide");
       },
       {true, false, false, "", "Wide"}},
      {"empty EWMH title falls back", false,
       [](OtherProgram& p, Window w) {
         p.setBytes(w, XA_WM_NAME, XA_STRING, "Plain");
         // The property exists here but has no bytes, which must count the same as not having it.
         p.setBytes(w, p.atom("_NET_WM_NAME"), p.atom("UTF8_STRING"), "");
       },
       {true, false, false, "", "Plain"}},
      {"class after the instance name", false,
       [](OtherProgram& p, Window w) { p.setBytes(w, XA_WM_CLASS, XA_STRING, std::string("inst\0libBRDlg\0", 14)); },
       {true, false, false, "libBRDlg", ""}},
      {"class without its closing zero", false,
       [](OtherProgram& p, Window w) { p.setBytes(w, XA_WM_CLASS, XA_STRING, std::string("inst\0Table", 10)); },
       {true, false, false, "Table", ""}},
      {"instance name alone has no class", false,
       [](OtherProgram& p, Window w) { p.setBytes(w, XA_WM_CLASS, XA_STRING, "inst"); },
       {true, false, false, "", ""}},
      {"class of the wrong type is no class", false,
       [](OtherProgram& p, Window w) {
         // The length is given because the constructor would otherwise stop at the first zero: 4 +
         // 1 + 5 + 1 = 11 bytes. The bytes are well formed, so only the type can make the class
         // empty.
         p.setBytes(w, XA_WM_CLASS, p.atom("UTF8_STRING"), std::string("inst\0Table\0", 11));
       },
       {true, false, false, "", ""}},
      {"hidden among other states", false,
       [](OtherProgram& p, Window w) {
         // The property is a list of atoms. Hidden stands second, so a reader that looks only at
         // the first entry fails.
         p.setLongs(w, p.atom("_NET_WM_STATE"), XA_ATOM,
                    {static_cast<long>(p.atom("_NET_WM_STATE_MAXIMIZED_VERT")),
                     static_cast<long>(p.atom("_NET_WM_STATE_HIDDEN"))});
       },
       {true, false, true, "", ""}},
      {"other states only", false,
       [](OtherProgram& p, Window w) {
         p.setLongs(w, p.atom("_NET_WM_STATE"), XA_ATOM, {static_cast<long>(p.atom("_NET_WM_STATE_ABOVE"))});
       },
       {true, false, false, "", ""}},
      {"iconic WM_STATE", false,
       [](OtherProgram& p, Window w) { p.setLongs(w, p.atom("WM_STATE"), p.atom("WM_STATE"), {3, 0}); },
       {true, false, true, "", ""}},
      {"normal WM_STATE", false,
       [](OtherProgram& p, Window w) { p.setLongs(w, p.atom("WM_STATE"), p.atom("WM_STATE"), {1, 0}); },
       {true, false, false, "", ""}},
      {"process id of this machine", false,
       [](OtherProgram& p, Window w) {
         // A process id has meaning only on its own machine. It counts when the window names this
         // host or, as in the next case, no host at all.
         p.setLongs(w, p.atom("_NET_WM_PID"), XA_CARDINAL, {4321});
         p.setBytes(w, XA_WM_CLIENT_MACHINE, XA_STRING, hostName());
       },
       {true, false, false, "", "", 4321}},
      {"process id without a machine", false,
       [](OtherProgram& p, Window w) { p.setLongs(w, p.atom("_NET_WM_PID"), XA_CARDINAL, {4321}); },
       {true, false, false, "", "", 4321}},
      {"process id of another machine means nothing here", false,
       [](OtherProgram& p, Window w) {
         p.setLongs(w, p.atom("_NET_WM_PID"), XA_CARDINAL, {4321});
         // The foreign name begins with this host's name, so comparing only the beginning would
         // wrongly accept it.
         p.setBytes(w, XA_WM_CLIENT_MACHINE, XA_STRING, hostName() + ".elsewhere.invalid");
       },
       {true, false, false, "", "", 0}},
      {"process id of the wrong type", false,
       [](OtherProgram& p, Window w) { p.setLongs(w, p.atom("_NET_WM_PID"), XA_WINDOW, {4321}); },
       {true, false, false, "", "", 0}},
      {"vanished window", false, [](OtherProgram& p, Window w) { XDestroyWindow(p.d(), w); },
       {false, false, false, "", ""}},
  };
  return cases;
}

// These checks do not stop at the first difference, so a failure shows every wrong field, and the
// text tells which case and which way of asking it was.
void expectFacts(const WindowFacts& got, const WindowFacts& expected, const std::string& how) {
  EXPECT_EQ(got.exists, expected.exists) << how;
  EXPECT_EQ(got.visible, expected.visible) << how;
  EXPECT_EQ(got.minimized, expected.minimized) << how;
  EXPECT_EQ(got.windowClass, expected.windowClass) << how;
  EXPECT_EQ(got.title, expected.title) << how;
  EXPECT_EQ(got.processId, expected.processId) << how;
}

// Each case: another program's connection that sets what it sets, and the
// desktop under test on a connection of its own.
class X11WindowFactsTest : public ::testing::Test {
 protected:
  // Both connections must be open before a test body runs, as the bodies use them without asking
  // again.
  void SetUp() override {
    ASSERT_TRUE(program.isOpen());
    ASSERT_TRUE(desk.isOpen()) << desk.openError();
  }

  OtherProgram program;
  platform::X11Desktop desk;
};

TEST_F(X11WindowFactsTest, BatchedAndSingleAnswersReadWhatAnotherProgramSet) {
  std::vector<WindowId> windows;
  for (const FactsCase& c : factsCases()) {
    // The ids are collected in table order, so the same index later finds a window and its case.
    const Window w = program.create(10, 10, 60, 40, 0, c.mapped);
    // For the vanished window this destroys it. Its id stays in the list and is asked about like
    // the others.
    c.setUp(program, w);
    windows.push_back(w);
  }
  // The setup functions only queue their requests; this makes the server carry them out before the
  // desktop reads.
  XSync(program.d(), False);

  // The window "0" stands for no window: nothing exists there.
  std::vector<WindowId> asked = windows;
  // It goes in second place and not at the end, so that skipping it would shift the later answers
  // and be noticed.
  asked.insert(asked.begin() + 1, platform::kNoWindow);
  const std::vector<WindowFacts> batch = desk.windowFacts(asked);
  ASSERT_EQ(batch.size(), asked.size());
  expectFacts(batch[1], WindowFacts{}, "no window");
  asked.erase(asked.begin() + 1);
  std::vector<WindowFacts> batched(batch.begin(), batch.end());
  // Without the answer for no window, answer i belongs to window i again.
  batched.erase(batched.begin() + 1);

  for (std::size_t i = 0; i < windows.size(); ++i) {
    const FactsCase& c = factsCases()[i];
    const WindowId w = windows[i];
    expectFacts(batched[i], c.expected, std::string(c.name) + " (batched)");
    // The single answers fill the fields in the order of the struct, so they can be compared like
    // a batched one.
    const WindowFacts single{desk.windowExists(w), desk.isVisible(w), desk.isMinimized(w), desk.windowClass(w),
                             desk.windowTitle(w), desk.windowProcessId(w)};
    expectFacts(single, c.expected, std::string(c.name) + " (one by one)");
  }
}

// The list with its facts, asked together, says what the list and the facts asked
// apart say: with the window manager's check alive, and with a check window left
// behind by a window manager that is gone, when the window tree is walked instead.
TEST_F(X11WindowFactsTest, ListedFactsAgreeWithTheListAndFactsAskedApart) {
  const platform::PixelView picture(480, 420);
  platform::X11TestWindow shown("MivexListed", "Listed Window", 60, 50, picture);
  platform::X11TestWindow hidden("MivexListedToo", "Iconified Window", 90, 80, picture);
  ASSERT_TRUE(shown.isOpen() && hidden.isOpen());
  hidden.iconify();
  // Iconifying is a request to the window manager, so the test pumps until it shows, for at most
  // 100 rounds.
  for (int i = 0; i < 100 && !desk.isMinimized(hidden.id()); ++i) hidden.pump(20);
  ASSERT_TRUE(desk.isMinimized(hidden.id()));

  const Window root = DefaultRootWindow(program.d());
  const Atom check = program.atom("_NET_SUPPORTING_WM_CHECK");
  const Atom stacking = program.atom("_NET_CLIENT_LIST_STACKING");
  // Reads a list of windows from the root. A missing property, one of another type or a failed
  // request all give an empty list.
  const auto windowsOf = [&](Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(program.d(), root, name, 0, 1024, False, XA_WINDOW, &type, &format, &items, &after,
                           &data) == Success && data != nullptr && format == 32)
      out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    // Xlib allocates the data, and it must be freed even when its format was not the wanted one.
    if (data != nullptr) XFree(data);
    return out;
  };
  // Both values are kept to play the living manager in the first round and to restore the root at
  // the end.
  const std::vector<long> wmCheck = windowsOf(check);
  const std::vector<long> wmStacking = windowsOf(stacking);
  ASSERT_EQ(wmCheck.size(), 1u) << "the window manager announces no check window";
  // This window exists but does not carry the check property itself, as a running manager's check
  // window must. Naming it on the root therefore looks like a manager that has gone.
  const Window stale = program.create(0, 0, 1, 1, 0, false);

  for (const bool managerGone : {false, true}) {
    const std::string how = managerGone ? "check window left behind" : "window manager alive";
    // A manager that is gone leaves its lists behind too: here one naming only a
    // window it never managed, which the walk of the window tree does not find.
    program.setLongs(root, check, XA_WINDOW, managerGone ? std::vector<long>{static_cast<long>(stale)} : wmCheck);
    program.setLongs(root, stacking, XA_WINDOW,
                     managerGone ? std::vector<long>{static_cast<long>(stale)} : wmStacking);
    // Both root properties must be in place before the desktop asks, or it could see one old and
    // one new.
    XSync(program.d(), False);
    const std::vector<platform::ListedWindow> listed = desk.topLevelWindowFacts();
    const std::vector<WindowId> ids = desk.topLevelWindows();
    const std::vector<WindowFacts> facts = desk.windowFacts(ids);
    // The loop indexes both lists by the same i, so it must not start when their lengths differ.
    ASSERT_EQ(listed.size(), ids.size()) << how;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(listed[i].id, ids[i]) << how;
      expectFacts(listed[i].facts, facts[i], how + ", window " + std::to_string(i));
    }
    // A window that is not listed gives default facts, which say that it does not exist. The check
    // on the stale window below relies on this.
    const auto find = [&](WindowId w) {
      for (const auto& l : listed)
        if (l.id == w) return l.facts;
      return WindowFacts{};
    };
    expectFacts(find(shown.id()), {true, true, false, "MivexListed", "Listed Window"}, how);
    EXPECT_TRUE(find(hidden.id()).minimized) << how;
    EXPECT_EQ(find(hidden.id()).title, "Iconified Window") << how;
    EXPECT_FALSE(find(stale).exists) << how;
  }
  // The root would otherwise go on naming the stale window after this connection, and the window
  // with it, is gone.
  program.setLongs(root, check, XA_WINDOW, wmCheck);
  program.setLongs(root, stacking, XA_WINDOW, wmStacking);
  XSync(program.d(), False);
}

TEST_F(X11WindowFactsTest, RectangleTakesFrameExtentsOrTheBorder) {
  const Window framed = program.create(100, 120, 300, 200, 0, true);
  // The extents are left 3, right 4, top 20 and bottom 5. The rectangle grows to 100 - 3 = 97, 120
  // - 20 = 100, 100 + 300 + 4 = 404 and 120 + 200 + 5 = 325.
  program.setLongs(framed, program.atom("_NET_FRAME_EXTENTS"), XA_CARDINAL, {3, 4, 20, 5});
  const Window bordered = program.create(500, 300, 200, 150, 2, true);
  XSync(program.d(), False);

  WindowRect r;
  ASSERT_TRUE(desk.windowRect(framed, r));
  EXPECT_EQ(r, (WindowRect{97, 100, 404, 325}));
  // Without frame extents the border counts, on each side.
  ASSERT_TRUE(desk.windowRect(bordered, r));
  // X places a window by the outer corner of its border, so left and top stay. The right edge is
  // 500 + 200 + 2 * 2 = 704 and the bottom 300 + 150 + 2 * 2 = 454.
  EXPECT_EQ(r, (WindowRect{500, 300, 704, 454}));
  ASSERT_TRUE(desk.windowRect(desk.desktopWindow(), r));
  EXPECT_EQ(r, (WindowRect{0, 0, 1280, 1024}));

  XDestroyWindow(program.d(), bordered);
  XSync(program.d(), False);
  // The odd values show that a failed question leaves the caller's rectangle as it was.
  r = WindowRect{1, 2, 3, 4};
  EXPECT_FALSE(desk.windowRect(bordered, r));
  EXPECT_FALSE(desk.windowRect(platform::kNoWindow, r));
  EXPECT_EQ(r, (WindowRect{1, 2, 3, 4}));
}

// The held button is read with the user's button mapping: with the buttons
// swapped, the physical left button reports as logical button 3.
TEST_F(X11WindowFactsTest, HeldButtonFollowsTheButtonMapping) {
  unsigned char original[32];
  const int buttons = XGetPointerMapping(program.d(), original, sizeof original);
  // The swap below exchanges the first and third entries, so there must be at least three buttons.
  ASSERT_GE(buttons, 3);
  for (const bool swapped : {false, true}) {
    std::vector<unsigned char> map(original, original + buttons);
    if (swapped) std::swap(map[0], map[2]);
    // The server refuses to remap a button that is held down, so each round has to release it
    // before the next begins.
    ASSERT_EQ(XSetPointerMapping(program.d(), map.data(), buttons), MappingSuccess);
    XSync(program.d(), False);
    EXPECT_EQ(desk.buttonsSwapped(), swapped);
    EXPECT_FALSE(desk.isButtonDown(platform::MouseButton::Left));
    // The faked event names the physical button, 1 in both rounds. When swapped, the server
    // reports it as 3, and the desktop must still call it the left one.
    XTestFakeButtonEvent(program.d(), 1, True, CurrentTime);
    XSync(program.d(), False);
    EXPECT_TRUE(desk.isButtonDown(platform::MouseButton::Left)) << (swapped ? "swapped" : "plain");
    EXPECT_FALSE(desk.isButtonDown(platform::MouseButton::Right)) << (swapped ? "swapped" : "plain");
    XTestFakeButtonEvent(program.d(), 1, False, CurrentTime);
    XSync(program.d(), False);
    EXPECT_FALSE(desk.isButtonDown(platform::MouseButton::Left));
  }
  // The mapping belongs to the server and not to this connection, so a swapped one would stay for
  // later tests.
  XSetPointerMapping(program.d(), original, buttons);
  XSync(program.d(), False);
}

}  // namespace
