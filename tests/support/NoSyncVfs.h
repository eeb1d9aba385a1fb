#pragma once
// The test databases are thrown away after each case, so their writes need not wait for the disk:
// this file layer under SQLite passes everything to the default one but answers a sync at once
// (the PostgreSQL test cluster runs with fsync off for the same reason). A layer a test installs
// on top (a faulty disk) still sees every write and sync.
void installNoSyncVfs();
