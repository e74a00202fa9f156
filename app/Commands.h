// The demo host's commands, one file each.
#pragma once

class KVRIQDMDRFServices;
namespace kvrhost {
class AnnotationSet;
class ReferenceFrame;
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
int RunViewsCommand(int iArgc, char** iArgv);
int RunCGeomCommand(int iArgc, char** iArgv);
int RunPickCommand(int iArgc, char** iArgv);
int RunDimCommand(int iArgc, char** iArgv);
// The drf command's frames stored on their features and the new one read back.
void PrintStoredFrames(kvrhost::AnnotationSet* iSet, KVRITPS* iNewFrame);
// The tour's lines on the numerical formats of a set's annotations.
void PrintNumericalFormats(kvrhost::AnnotationSet* iSet);
// The drf command's lines on the exchange and queries of the new frame iFrame of iSet;
// iSampleFrame (may be null) is the set's own frame.
void PrintFrameExchange(KVRIQDMDRFServices* iServices, kvrhost::AnnotationSet* iSet,
                        kvrhost::ReferenceFrame* iFrame, kvrhost::ReferenceFrame* iSampleFrame);
// The 2D diagram of a set: its columns, the set frame and the title.
void PrintSetDiagram(kvrhost::AnnotationSet* iSet);
// An off-screen 3D manager fed every annotation of the set twice.
void PrintOffScreenVisualisation(kvrhost::AnnotationSet* iSet);
int RunDiagramCommand(int iArgc, char** iArgv);
