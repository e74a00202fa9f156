// The current editor of the host: its document and its UI-active path (the objects from the
// editor's root down to the object being worked in).
#pragma once

#include "feature/KVRDocument.h"
#include "vis/KVRPathElement.h"

class KVRMathTransformation;

class KVR_EXPORT KVRFrmEditor {
public:
  // The editor, or null when the session has none.
  static KVRFrmEditor* GetCurrentEditor();
  // The editor's document, or null.
  KVRDocument* GetDocument() const;
  // The UI-active path; callers that walk or change it work on a copy (Clone).
  KVRPathElement& GetUIActiveObject() const;
  // The placement of the editor's document in its viewer.
  KVRMathTransformation GetDocumentTransformation() const;
};
