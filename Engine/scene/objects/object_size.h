// An object's size as scripts and the level script give it, in percent, and the model scale it
// stands for.
#pragma once

// The model scale of a size of `percent` %, as setObjectInfo takes it.
float qvx7_ScaleOfPercent(float percent);

// The percent nearest 100 * scale whose scale (qvx7_ScaleOfPercent) is the scale itself, where a
// float near it has that: a size written so and set again keeps the object's scale, and the next
// save writes the same digits. Else 100 * scale, whose scale then gives itself back.
float qvx7_PercentOfScale(float scale);
