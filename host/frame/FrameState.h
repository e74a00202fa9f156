// The application frame of a session: the current layout with its window and viewer (each
// absent on request), the application frame with its command workshops and their current
// workbenches, and the command headers by name ("TPSMirror", "TPSVisu2D",
// "KVRTPSNewPrdQDMHdr" at the start, all available). Switching a header's availability is
// logged as "Header <name> available" or "Header <name> unavailable".
#pragma once

#include "system/KVRUnicodeString.h"
#include "vis/KVR3DViewpoint.h"

#include <map>
#include <memory>
#include <string>
#include <vector>


// A window of the layout, showing a viewer (null when it has none).
class KVR_EXPORT KVRFrmWindow {
public:
  KVRViewer* GetViewer() const;
  // 1 when the window is of that class ("KVRFrmNavigGraphicWindow" unless the session says).
  int IsAKindOf(const char* iClassName) const;
};

// The class of the windows that show a navigable 3D viewer.
class KVR_EXPORT KVRFrmNavigGraphicWindow {
public:
  static const char* ClassName() { return "KVRFrmNavigGraphicWindow"; }
};

class KVR_EXPORT KVRFrmLayout {
public:
  // The layout, or null when the session has none.
  static KVRFrmLayout* GetCurrentLayout();
  // The current window, or null.
  KVRFrmWindow* GetCurrentWindow() const;
};

// An entry of the frame's chain of command accesses.
class KVR_EXPORT KVRCmdAccess {
public:
  explicit KVRCmdAccess(const KVRUnicodeString& iName) : _name(iName) {}
  virtual ~KVRCmdAccess() = default;
  const KVRUnicodeString& GetName() const { return _name; }
  // The next access of the chain, or null.
  KVRCmdAccess* GetNext() const { return _next; }
  void SetNext(KVRCmdAccess* iNext) { _next = iNext; }

private:
  KVRUnicodeString _name;
  KVRCmdAccess* _next = nullptr;
};

class KVR_EXPORT KVRCmdWorkshop : public KVRCmdAccess {
public:
  KVRCmdWorkshop(const KVRUnicodeString& iName, const KVRUnicodeString& iWorkbench)
      : KVRCmdAccess(iName), _workbench(iWorkbench) {}
  // The first workshop of the global chain, or null.
  static KVRCmdWorkshop* GetGlobal();
  const KVRUnicodeString& GetCurrentWorkbenchName() const { return _workbench; }
  void SetCurrentWorkbenchName(const KVRUnicodeString& iName) { _workbench = iName; }

private:
  KVRUnicodeString _workbench;
};

class KVR_EXPORT KVRApplicationFrame {
public:
  // The frame, or null when the session has none.
  static KVRApplicationFrame* GetFrame();
  KVRUnicodeString GetCurrentWorkshopName() const;
};

class KVR_EXPORT KVRCommandHeader {
public:
  explicit KVRCommandHeader(std::string iName) : _name(std::move(iName)) {}
  // The header of that name, or null; the second argument is 0 in every call.
  static KVRCommandHeader* GetHeaderFromList(const char* iName, int iReserved);
  void BecomeAvailable();
  void BecomeUnavailable();
  bool IsAvailable() const { return _available; }

private:
  std::string _name;
  bool _available = true;
};

namespace kvrhost {

class KVR_EXPORT FrameState {
public:
  FrameState();
  FrameState(const FrameState&) = delete;
  FrameState& operator=(const FrameState&) = delete;
  ~FrameState();

  void NoLayout() { _layout = false; }
  void NoWindow() { _window = false; }
  // The class of the current window.
  void SetWindowClass(const std::string& iClassName) { _windowClass = iClassName; }
  const std::string& WindowClass() const { return _windowClass; }
  void NoViewer() { _viewer = false; }
  void NoApplicationFrame() { _applicationFrame = false; }
  bool HasLayout() const { return _layout; }
  bool HasWindow() const { return _window; }
  bool HasViewer() const { return _viewer; }
  bool HasApplicationFrame() const { return _applicationFrame; }
  KVRViewer& Viewer() { return *_theViewer; }
  KVR3DViewpoint& Viewpoint();

  // Appends a workshop to the global chain (the session starts with "PartDesign", whose
  // current workbench is "PartDesignWorkbench"), and the current workshop by name.
  KVRCmdWorkshop* AddWorkshop(const std::string& iName, const std::string& iWorkbench);
  KVRCmdWorkshop* FirstWorkshop() const;
  void SetCurrentWorkshop(const std::string& iName) { _currentWorkshop = iName; }
  const std::string& CurrentWorkshop() const { return _currentWorkshop; }

  KVRCommandHeader* Header(const std::string& iName) const;
  void RemoveHeader(const std::string& iName) { _headers.erase(iName); }

private:
  bool _layout = true;
  bool _window = true;
  std::string _windowClass = KVRFrmNavigGraphicWindow::ClassName();
  bool _viewer = true;
  bool _applicationFrame = true;
  std::unique_ptr<KVRViewer> _theViewer;
  std::vector<std::unique_ptr<KVRCmdWorkshop>> _workshops;
  std::string _currentWorkshop;
  std::map<std::string, std::unique_ptr<KVRCommandHeader>> _headers;
};

} // namespace kvrhost
