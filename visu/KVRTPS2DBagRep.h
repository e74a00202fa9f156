// The column of the 2D diagram of an annotation set: a 2D bag that stacks the 2D reps of the
// annotations of the TTRS it stands for (or its own children) and draws a titled frame around
// them. Its extents are kept in xMin, xMax, yMin and yMax: the stacked content with the frame
// margin, yMax the top (0 after every reorder), yMin minus the stacked height.
#pragma once

#include "services/KVRITPSTTRSServices.h"
#include "system/KVRUnicodeString.h"
#include "vis/KVR2DRep.h"

class KVR_EXPORT KVRTPS2DBagRep : public KVR2DBagRep {
  KVR_DECLARE_CLASS(KVRTPS2DBagRep, KVR2DBagRep)
public:
  KVRTPS2DBagRep();
  ~KVRTPS2DBagRep() override;

  // Stacks the annotations of the TTRS behind the bag's identificator; without one, the bag's
  // own children.
  void Reorder();
  // Stacks the annotations of iTTRS; nothing for a null argument.
  void ReorderTTRS(KVRBaseUnknown* iTTRS);
  // Stacks the bag's own children.
  void ReorderTolerance();
  // Replaces the bag's frame and title; a non-zero argument stands for its field in this frame
  // only. Nothing without an alias of the bag's model object.
  void BuildCadre(double iXMin, double iXMax, double iYMin, double iYMax);
  // The kernel's re-creation hook: nothing to do for this rep; answers 0.
  int CreateItself() { return 0; }

  // (ours) Removes and destroys the bag's frames and titles, then adds the frame through the
  // corners of the box (with the title at its top left when iTitle is given) when iShow is
  // true. Shared by the column frames and the frame of the whole set.
  void ReplaceCadre(double iXMin, double iXMax, double iYMin, double iYMax,
                    const KVRUnicodeString* iTitle, bool iShow);

  double xMin = 0.0;
  double xMax = 0.0;
  double yMin = 0.0;
  double yMax = 0.0;

private:
  // Places one child at iOffset below the top; each answers the next offset.
  double CasTPS2DBagRep(KVRRep* iRep, double iOffset);
  double Cas2DBagRep(KVRRep* iRep, double iOffset);
  // The placement by the class of the rep; a flagged (0x08) or unknown rep takes no place.
  double Place(KVRRep* iRep, double iOffset);
  void EndStack(double iOffset);

  KVRITPSTTRSServices_var _TTRSServices;
};
