// vantrel-host tree [--no-kinds] [--parameters] [--sort] [--ttrs]: the specification tree of the
// sample ISO set as the host's navigator expands it, one node a line (its label, its icon in
// brackets when it has one), children indented below their node.
//   --no-kinds    sets do not group their annotations by kind (infrastructure setting)
//   --parameters  knowledge parameters are shown under annotations (editor setting)
//   --sort        captures and views are sorted by name (editor setting)
//   --ttrs        the set shows its TTRS sub-node (project switch)
#include "app/Commands.h"
#include "fixture/ModelBuilder.h"
#include "fixture/Session.h"
#include "frame/Navigator.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintNode(const kvrhost::TreeNode* iNode, int iDepth) {
  std::string label;
  for (const std::string& text : iNode->Labels())
    label += (label.empty() ? "" : " / ") + text;
  std::printf("%*s%s", 2 * iDepth, "", label.c_str());
  if (!iNode->Icon().empty())
    std::printf("  [%s]", iNode->Icon().c_str());
  std::printf("\n");
  for (const kvrhost::TreeNode* child : iNode->Children())
    PrintNode(child, iDepth + 1);
}

} // namespace

int RunTreeCommand(int iArgc, char** iArgv) {
  kvrhost::Session* session = kvrhost::Session::Current();
  for (int i = 2; i < iArgc; ++i) {
    if (std::strcmp(iArgv[i], "--no-kinds") == 0) {
      session->Settings().Set("KVRTPSEditor", "ShowAnnotationKindsInSets", "false");
    } else if (std::strcmp(iArgv[i], "--parameters") == 0) {
      session->Settings().Set("KVRTPSEditor", "ShowParametersUnderAnnotations", "true");
    } else if (std::strcmp(iArgv[i], "--sort") == 0) {
      session->Settings().Set("KVRTPSEditor", "SortCapturesAndViewsByName", "true");
    } else if (std::strcmp(iArgv[i], "--ttrs") == 0) {
      session->Project("TPC_TTRS_Tree", 300, true);
    } else {
      std::fprintf(stderr, "usage: vantrel-host tree [--no-kinds] [--parameters] [--sort] [--ttrs]\n");
      return 2;
    }
  }
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  kvrhost::Navigator navigator;
  KVRIQDMSet* set = sample.isoSet;
  const kvrhost::TreeNode* root = navigator.Expand(set);
  if (!root) {
    std::fprintf(stderr, "vantrel-host: the sample set cannot be shown\n");
    return 1;
  }
  std::printf("Specification tree of the sample ISO set\n");
  PrintNode(root, 0);
  return 0;
}
