/*
 * Forwards questions about the editor to the one held by the current session, looked up at each
 * call. The KVRFrmEditor handed out is one shared static object, replaced by null when there is no
 * session or its editor is cleared.
 */
#include "frame/KVRFrmEditor.h"

#include "feature/Document.h"
#include "fixture/Session.h"
#include "math/KVRMathTransformation.h"

KVRFrmEditor* KVRFrmEditor::GetCurrentEditor() {
  static KVRFrmEditor editor;
  kvrhost::Session* session = kvrhost::Session::Current();
  return session && !session->CurrentEditor().IsCleared() ? &editor : nullptr;
}

KVRDocument* KVRFrmEditor::GetDocument() const {
  kvrhost::Session* session = kvrhost::Session::Current();
  return session ? session->CurrentEditor().GetDocument() : nullptr;
}

// Needs a current session: a reference cannot stand for none.
KVRPathElement& KVRFrmEditor::GetUIActiveObject() const {
  return kvrhost::Session::Current()->CurrentEditor().ActivePath();
}

KVRMathTransformation KVRFrmEditor::GetDocumentTransformation() const {
  kvrhost::Session* session = kvrhost::Session::Current();
  return session ? session->CurrentEditor().Transformation() : KVRMathTransformation();
}
