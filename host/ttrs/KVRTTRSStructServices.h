// The TTRS modeler's walk over the composition tree of a TTRS: the TTRS below it, the RGE of
// its elementary TTRS, their supports and their topology.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRTTRSStructServices {
public:
  // Scan modes of GetComponentsList.
  enum ScanMode {
    ElementaryTTRS = 0, // the elementary TTRS of the tree below a composed TTRS
    RGESupports = 1,    // the supports of the RGE of each elementary TTRS
    EveryTTRS = 2,      // every TTRS of the tree below a composed TTRS
    ElementaryRGE = 3,  // the RGE of each elementary TTRS, the TTRS itself included
    TopologyPairs = 4   // the cells (first list) and bodies (second list) of those RGE
  };

  // Appends the components of iTTRS that iMode asks for to ioList, each once, depth first in
  // the order of the components; mode 4 appends the bodies, at the same positions, to
  // ioSecondList. An elementary TTRS is its own tree for modes 1, 3 and 4 and has nothing
  // below it for modes 0 and 2. E_FAIL for a null or removed TTRS, for modes 0 and 2 on a
  // TTRS that is not composed, for mode 1 or 4 when nothing was found and for mode 4 without
  // a second list; E_INVALIDARG for an unknown mode. A failed call leaves both lists alone.
  static HRESULT GetComponentsList(const KVRITTRS_var& iTTRS, int iMode,
                                   KVRListValKVRBaseUnknown_var& ioList,
                                   KVRListValKVRBaseUnknown_var* ioSecondList = nullptr);
};
