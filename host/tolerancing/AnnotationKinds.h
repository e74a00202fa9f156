// The kinds of annotations: per late type, the identifiers of its type and super type, and
// whether it is a note (answering the kind interface) or a note object attribute (answering
// the user-type-name interface). Tolerances take their type from their characteristic.
#pragma once

#include "om/IID.h"
#include "om/KVRTypes.h"

#include <optional>
#include <string>

namespace kvrhost {

struct AnnotationKind {
  const char* lateType;
  std::optional<IID> type;
  std::optional<IID> superType;
  bool note;         // answers the kind interface
  bool userTypeName; // answers the user-type-name interface
  int kindNumber;    // the note kind it starts with
};

// The row of a late type, or null.
KVR_EXPORT const AnnotationKind* FindAnnotationKind(const std::string& iLateType);

enum class Characteristic {
  Straightness,
  Flatness,
  Circularity,
  Cylindricity,
  LineProfile,
  SurfaceProfile,
  Parallelism,
  Perpendicularity,
  Angularity,
  Position,
  Concentricity,
  Symmetry,
  CircularRunout,
  TotalRunout
};

struct TypeIds {
  IID type;
  IID superType;
};
// The type of a tolerance of that characteristic, and its family (form, orientation,
// location, run-out) as super type.
KVR_EXPORT TypeIds ToleranceTypeIds(Characteristic iCharacteristic);

// The note kind of an information note.
inline constexpr int kInfoNoteKind = 6;

// Identifiers the annotations answer besides their type and super type.
inline constexpr IID kAnnotationMarkerIID = KVR_IID("{F4A2D394-3DDC-11D3-A929-006094B99C4B}");

} // namespace kvrhost
