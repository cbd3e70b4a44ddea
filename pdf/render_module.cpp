// The entry point of wallchart-render.so: the one symbol the module shows.
#include "pdf/render_module.h"

extern "C" __attribute__((visibility("default"))) int WallchartRender(RenderJob* job) {
  // The sizes come first, before any other field is used: with another record layout those fields
  // would lie elsewhere. On a mismatch nothing is drawn and statusText stays as the caller set it.
  if (job->jobSize != sizeof(RenderJob) || job->factsSize != sizeof(ChartFacts) ||
      job->reportSize != sizeof(RenderReport))
    return kRenderJobMismatch;
  RenderStatus status = job->poster ? RenderPoster(job->data, job->size, job->fd, true, 0, *job->facts, *job->report)
                                    : RenderPages(job->data, job->size, job->fd, job->paper, *job->facts, *job->report);
  RenderRelease();
  job->statusText = RenderFailureText(status, *job->report);
  return status;
}
