// The preview screen: the individual on the browse screen with parents and
// grandparents (ahnentafel numbers 1 to 7), each in a box, joined by the
// lines of a pedigree that opens to the right; any key brings back the
// browse screen exactly as it was.
#pragma once
void ShowPreview();
