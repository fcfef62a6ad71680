// The C interface of the image library (data/image.dll).
#pragma once
#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif
