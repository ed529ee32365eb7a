#pragma once

// Registers the builders of the catalogue's single-outline shapes: 1 to 259 (126, 163 to 165,
// 169, 175, 187, 188, 195 and 196 excepted: the shape object builds them from several
// outlines), the flowers, speech bubbles, crosses, sickles, light bulb and lens forms from
// 335 on, and the last snowflake, 438. Call once at start-up, before the first shape is built
// from its number. It also registers with the shape object the builders of the shapes of
// several outlines that are done so far.
void RegisterShapeCatalogue1();
