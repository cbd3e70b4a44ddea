// The entry point of wallchart-render.so: the one symbol the module shows.
#include "pdf/render_module.h"

extern "C" __attribute__((visibility("default"))) int wallchart_render(RenderJob* job) {
  if (job->job_size != sizeof(RenderJob) || job->facts_size != sizeof(ChartFacts) ||
      job->report_size != sizeof(RenderReport))
    return kRenderJobMismatch;
  RenderStatus status = job->poster ? RenderPoster(job->data, job->size, job->fd, true, 0, *job->report)
                                    : RenderPages(job->data, job->size, job->fd, job->paper, *job->facts, *job->report);
  RenderRelease();
  job->status_text = RenderStatusText(status);
  return status;
}
