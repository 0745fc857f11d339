#pragma once
// The native methods the Android host calls on its AndroidJNI and AnalyticsJNI classes.

/// Adds the natives of AndroidJNI and AnalyticsJNI to the set that the library load registers.
/// Call once, before the load registers them (the JNI load hook does).
void RegisterHostEntryNatives();
