// The demo host's commands, one file each.
#pragma once

namespace kvrhost {
class AnnotationSet;
}
class KVRITPS;

int RunDrfCommand(int iArgc, char** iArgv);
int RunValueCommand(int iArgc, char** iArgv);
int RunTTRSCommand(int iArgc, char** iArgv);
int RunTreeCommand(int iArgc, char** iArgv);
int RunLinksCommand(int iArgc, char** iArgv);
int RunUpdateCommand(int iArgc, char** iArgv);
int RunDisplayCommand(int iArgc, char** iArgv);
int RunFrameCommand(int iArgc, char** iArgv);
// The frame command's legacy branch (frame --legacy ...).
int RunFrameLegacyCommand(int iArgc, char** iArgv);
// The drf command's frames stored on their features and the new one read back.
void PrintStoredFrames(kvrhost::AnnotationSet* iSet, KVRITPS* iNewFrame);
// The tour's lines on the numerical formats of a set's annotations.
void PrintNumericalFormats(kvrhost::AnnotationSet* iSet);
