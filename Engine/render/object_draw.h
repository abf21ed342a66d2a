// Drawing a placed object with the model variant of its level of detail.
#pragma once

struct Human;

// An object whose model was just made or replaced is drawn whatever its frustum test said; one
// outside the view is not drawn. The editor always draws the main model; the running game draws by
// lodLevel: 0 the main model, 1 the low-detail geometry with the main model's looks, 2 the
// low-detail model untextured, 3 the bone boxes, anything else nothing.
void qvx7_DrawObjectWithLODHandling(Human *object);
