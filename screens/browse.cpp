// TEMPORARY placeholder until the browse screen lands.
#include "screens/browse.h"
#include "kit/keys_text.h"
int16_t CurrentRecordNo = 1;
void BrowseIndividuals() { LastKey = KeyF10; }
void ShowIndividualLine() {}
