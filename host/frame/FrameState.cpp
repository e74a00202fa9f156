/*
 * Answers the frame's static lookups from the FrameState of the current session, which State()
 * fetches anew at each call. The layout, window and application frame are static objects without
 * data, the same whatever the session; its flags decide whether a caller gets their address or
 * null. Workshops and headers, by contrast, are owned by the FrameState, so pointers to them must
 * not outlive it.
 */
#include "frame/FrameState.h"

#include "fixture/CallLog.h"
#include "fixture/Session.h"

namespace {

kvrhost::FrameState* State() {
  kvrhost::Session* session = kvrhost::Session::Current();
  return session ? &session->Frame() : nullptr;
}

} // namespace

KVRViewer* KVRFrmWindow::GetViewer() const {
  kvrhost::FrameState* state = State();
  return state && state->HasViewer() ? &state->Viewer() : nullptr;
}

// Compares the exact class name only: a parent class gives 0, as do a null name and the lack of a
// session.
int KVRFrmWindow::IsAKindOf(const char* iClassName) const {
  kvrhost::FrameState* state = State();
  return state && iClassName && state->WindowClass() == iClassName ? 1 : 0;
}

KVRFrmLayout* KVRFrmLayout::GetCurrentLayout() {
  static KVRFrmLayout layout;
  kvrhost::FrameState* state = State();
  return state && state->HasLayout() ? &layout : nullptr;
}

KVRFrmWindow* KVRFrmLayout::GetCurrentWindow() const {
  static KVRFrmWindow window;
  kvrhost::FrameState* state = State();
  return state && state->HasWindow() ? &window : nullptr;
}

KVRCmdWorkshop* KVRCmdWorkshop::GetGlobal() {
  kvrhost::FrameState* state = State();
  return state ? state->FirstWorkshop() : nullptr;
}

KVRApplicationFrame* KVRApplicationFrame::GetFrame() {
  static KVRApplicationFrame frame;
  kvrhost::FrameState* state = State();
  return state && state->HasApplicationFrame() ? &frame : nullptr;
}

// This name is stored apart from the chain that GetGlobal starts, so it need not be the name of a
// workshop in it.
KVRUnicodeString KVRApplicationFrame::GetCurrentWorkshopName() const {
  kvrhost::FrameState* state = State();
  return state ? KVRUnicodeString(state->CurrentWorkshop().c_str()) : KVRUnicodeString();
}

KVRCommandHeader* KVRCommandHeader::GetHeaderFromList(const char* iName, int) {
  kvrhost::FrameState* state = State();
  return state && iName ? state->Header(iName) : nullptr;
}

void KVRCommandHeader::BecomeAvailable() {
  _available = true;
  kvrhost::CallLog::Record("Header " + _name + " available");
}

void KVRCommandHeader::BecomeUnavailable() {
  _available = false;
  kvrhost::CallLog::Record("Header " + _name + " unavailable");
}

namespace kvrhost {

FrameState::FrameState() : _theViewer(std::make_unique<KVRViewer>()) {
  AddWorkshop("PartDesign", "PartDesignWorkbench");
  _currentWorkshop = "PartDesign";
  for (const char* name : {"TPSMirror", "TPSVisu2D", "KVRTPSNewPrdQDMHdr"})
    _headers.emplace(name, std::make_unique<KVRCommandHeader>(name));
}

FrameState::~FrameState() = default;

KVR3DViewpoint& FrameState::Viewpoint() {
  return _theViewer->GetMain3DViewpoint();
}

KVRCmdWorkshop* FrameState::AddWorkshop(const std::string& iName, const std::string& iWorkbench) {
  _workshops.push_back(std::make_unique<KVRCmdWorkshop>(KVRUnicodeString(iName.c_str()),
                                                        KVRUnicodeString(iWorkbench.c_str())));
  // The new workshop is already in the vector, so its predecessor is at size - 2: with two
  // workshops, entry 0 gets entry 1 as its next. The links stay valid when the vector grows, since
  // only the owning pointers move.
  if (_workshops.size() > 1)
    _workshops[_workshops.size() - 2]->SetNext(_workshops.back().get());
  return _workshops.back().get();
}

KVRCmdWorkshop* FrameState::FirstWorkshop() const {
  return _workshops.empty() ? nullptr : _workshops.front().get();
}

// Looks up without inserting, so an unknown name gives null and leaves no empty entry behind.
KVRCommandHeader* FrameState::Header(const std::string& iName) const {
  auto found = _headers.find(iName);
  return found == _headers.end() ? nullptr : found->second.get();
}

} // namespace kvrhost
