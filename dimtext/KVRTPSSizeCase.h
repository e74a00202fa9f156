// The size case (0 to 24) and sub-size case (0 to 74) of a size dimension, 0 meaning not
// classified, and the size class that groups the size cases for the modifier mapping.
#pragma once

enum KVRTPSSizeCase : int { KVRTPSSizeCaseNone = 0 };
enum KVRTPSSubSizeCase : int { KVRTPSSubSizeCaseNone = 0 };

// 1 for the size cases 1, 2, 7, 9, 11, 15 and 16; 2 for 3, 4, 5, 6, 10 and 14; 3 for 8, 12
// and 13; 0 for all others.
constexpr int KVRTPSSizeClassOf(int iSizeCase) {
  switch (iSizeCase) {
  case 1: case 2: case 7: case 9: case 11: case 15: case 16:
    return 1;
  case 3: case 4: case 5: case 6: case 10: case 14:
    return 2;
  case 8: case 12: case 13:
    return 3;
  default:
    return 0;
  }
}
