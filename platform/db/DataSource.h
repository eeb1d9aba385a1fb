#pragma once
// TDataSource: what data-aware controls and grids listen to. The dataset tells its data sources
// about openings, scrolls and refreshes (dataChanged), field changes (recordChanged, nullptr for
// the whole record), state changes (stateChanged), and asks them for the controls' pending edits
// before a post (updateData). Detail queries whose DataSource is this one follow its dataset.
#include "db/DataSet.h"

#include <vector>

class TDataSource : public TComponent {
    Q_OBJECT
public:
    explicit TDataSource(QObject *owner = nullptr);
    ~TDataSource() override;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    // A disabled source shows an inactive dataset and passes nothing on.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Edits start by themselves when a control is changed (Edit()).
    bool AutoEdit = true;

    TDataSetState State() const;
    // Puts a browsing dataset into edit state when AutoEdit is on.
    void Edit();
    // Asks the controls to write their pending edits into the fields (emits updateData).
    void UpdateData();

    // Detail datasets reopened when this source's dataset moves or changes.
    void addDetail(TDataSet *detail);
    void removeDetail(TDataSet *detail);
    // True while dataChanged is emitted for a move of the current row alone (the rows and their
    // values are as they were): a grid then moves its current row instead of reading all again.
    bool scrolling() const { return m_scrolling; }

signals:
    void dataChanged();
    void recordChanged(TField *field);
    void stateChanged();
    void updateData();

private:
    friend class TDataSet;
    void dataSetChanged();
    void dataSetScrolled();
    void dataSetRecordChanged(TField *field);
    void dataSetStateChanged();
    void dataSetDestroyed();

    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_scrolling = false;
    std::vector<TDataSet *> m_details;
};
