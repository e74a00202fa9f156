// The path access of the library's own types: annotation sets, annotations, views, captures,
// constructed geometry and TTRS answer KVRIPathAccess with the path of their visualisation
// fathers.
#pragma once

#include "tree/KVREPathAccessTPSAdapt.h"

class KVR_EXPORT KVREPathAccessTPS : public KVREPathAccessTPSAdapt {
  KVR_DECLARE_CLASS(KVREPathAccessTPS, KVREPathAccessTPSAdapt)
public:
  KVREPathAccessTPS();
  ~KVREPathAccessTPS() override;
};
