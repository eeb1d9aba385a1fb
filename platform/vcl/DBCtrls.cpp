#include "vcl/DBCtrls.h"

#include "db/DatabaseError.h"

TFieldDataLink::TFieldDataLink(QWidget *control, std::function<void()> load, std::function<void()> store)
    : m_control(control), m_load(std::move(load)), m_store(std::move(store))
{
}

TFieldDataLink::~TFieldDataLink()
{
    for (const auto &c : m_connections)
        QObject::disconnect(c);
}

void TFieldDataLink::SetDataSource(TDataSource *source)
{
    m_source = source;
    connectSource();
}

void TFieldDataLink::SetFieldName(const QString &name)
{
    m_fieldName = name;
    connectSource();
}

void TFieldDataLink::connectSource()
{
    for (const auto &c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (!m_source)
        return;
    auto reload = [this] {
        if (m_startingEdit)
            return;  // the control's own change put the dataset in edit state: keep its text
        m_loading = true;
        m_load();
        m_loading = false;
        m_modified = false;
    };
    m_connections << QObject::connect(m_source, &TDataSource::dataChanged, m_control, reload);
    m_connections << QObject::connect(m_source, &TDataSource::stateChanged, m_control, reload);
    m_connections << QObject::connect(m_source, &TDataSource::recordChanged, m_control, [this, reload](TField *f) {
        if (!f || f == Field())
            reload();
    });
    m_connections << QObject::connect(m_source, &TDataSource::updateData, m_control, [this] { UpdateRecord(); });
    reload();
}

TField *TFieldDataLink::Field() const
{
    if (!m_source || !m_source->DataSet() || !m_source->DataSet()->Active() || m_fieldName.isEmpty())
        return nullptr;
    return m_source->DataSet()->FindField(m_fieldName);
}

bool TFieldDataLink::Editing() const
{
    const TDataSetState s = m_source ? m_source->State() : TDataSetState::dsInactive;
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

bool TFieldDataLink::CanModify() const
{
    TField *f = Field();
    return f && !f->ReadOnly && m_source->DataSet()->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (m_loading)
        return false;
    if (!Editing() && m_source && m_source->AutoEdit && CanModify()) {
        m_startingEdit = true;
        try {
            m_source->Edit();
        } catch (...) {
            m_startingEdit = false;
            throw;
        }
        m_startingEdit = false;
    }
    return Editing();
}

void TFieldDataLink::UpdateRecord()
{
    if (!m_modified || !Field())
        return;
    m_store();
    m_modified = false;
}

// A change of the control that did not come from the field: an edit of the user's.
static void userChange(TFieldDataLink &link)
{
    if (link.Loading())
        return;
    link.Edit();
    link.Modified();
}

TDBEdit::TDBEdit(QWidget *parent)
    : TEdit(parent),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   setText(!f ? QString() : (hasFocus() && DataLink.Editing() ? f->Text() : f->DisplayText()));
                   setReadOnly(m_readOnly || (f && !DataLink.CanModify()));
                   if (f && f->Size() > 0 && f->DataType() == TFieldType::String)
                       setMaxLength(f->Size());
               },
               [this] { DataLink.Field()->SetText(text()); })
{
    connect(this, &QLineEdit::textChanged, this, [this] { userChange(DataLink); });
}

void TDBEdit::SetReadOnly(bool on)
{
    m_readOnly = on;
    TField *f = DataLink.Field();
    setReadOnly(on || (f && !DataLink.CanModify()));
}

void TDBEdit::DoExit(QWidget *self)
{
    DataLink.UpdateRecord();  // the field gets the text before the exit handler runs
    TEdit::DoExit(self);
}

TDBMemo::TDBMemo(QWidget *parent)
    : TCustomMemo(parent),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   setPlainText(f ? f->AsString() : QString());
                   setReadOnly(f && !DataLink.CanModify());
               },
               [this] { DataLink.Field()->SetAsString(toPlainText()); })
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { userChange(DataLink); });
}

void TDBMemo::DoExit(QWidget *self)
{
    DataLink.UpdateRecord();
    TCustomMemo::DoExit(self);
}

TDBText::TDBText(QWidget *parent)
    : TLabel(parent), DataLink(this, [this] { setText(DataLink.Field() ? DataLink.Field()->DisplayText() : QString()); }, [] {})
{
}

TDBCheckBox::TDBCheckBox(QWidget *parent, const QString &caption)
    : TCheckBox(parent, caption),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   setChecked(f && f->AsString().compare(ValueChecked, Qt::CaseInsensitive) == 0);
               },
               [this] { DataLink.Field()->SetAsString(isChecked() ? ValueChecked : ValueUnchecked); })
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (DataLink.Loading())
            return;
        userChange(DataLink);
        DataLink.UpdateRecord();
    });
}

TDBComboBox::TDBComboBox(QWidget *parent)
    : TComboBox(parent),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   const int i = f ? findText(f->AsString()) : -1;
                   setCurrentIndex(i);
                   if (i < 0 && isEditable())
                       setEditText(f ? f->AsString() : QString());
               },
               [this] { DataLink.Field()->SetAsString(currentText()); })
{
    connect(this, &QComboBox::currentTextChanged, this, [this] { userChange(DataLink); });
}

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent)
    : TComboBox(parent),
      DataLink(this, [this] { SetKeyValue(DataLink.Field() ? DataLink.Field()->Value() : QVariant()); },
               [this] { DataLink.Field()->SetValue(KeyValue()); })
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { userChange(DataLink); });
}

void TDBLookupComboBox::reloadList()
{
    const QSignalBlocker block(this);
    clear();
    TDataSet *ds = ListSource ? ListSource->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    TField *key = ds->FindField(KeyField);
    TField *list = ds->FindField(ListField);
    if (!key || !list)
        return;
    for (int r = 0; r < ds->rowCount(); ++r)
        addItem(ds->rowDisplayText(r, list->Index()), ds->rowValue(r, key->Index()));
}

QVariant TDBLookupComboBox::KeyValue() const { return currentIndex() < 0 ? QVariant() : itemData(currentIndex()); }

void TDBLookupComboBox::SetKeyValue(const QVariant &v)
{
    if (count() == 0)
        reloadList();
    int found = -1;
    for (int i = 0; i < count() && !v.isNull(); ++i)
        if (itemData(i) == v || itemData(i).toString() == v.toString()) {
            found = i;
            break;
        }
    setCurrentIndex(found);
}

TDBRadioGroup::TDBRadioGroup(QWidget *parent, const QString &caption)
    : TCustomRadioGroup(parent, caption),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   int index = -1;
                   for (int i = 0; f && i < Items().size(); ++i)
                       if ((Values.value(i).isEmpty() ? Items()[i] : Values[i]) == f->AsString())
                           index = i;
                   SetItemIndex(index);
               },
               [this] {
                   const int i = ItemIndex();
                   DataLink.Field()->SetAsString(i < 0 ? QString() : (Values.value(i).isEmpty() ? Items()[i] : Values[i]));
               })
{
    OnClick = [this](QObject *) {
        if (DataLink.Loading())
            return;
        userChange(DataLink);
        DataLink.UpdateRecord();
    };
}

TDBDateEdit::TDBDateEdit(QWidget *parent)
    : TDateTimePicker(parent),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   setDateTime(f && !f->IsNull() ? f->AsDateTime() : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
                   setReadOnly(f && !DataLink.CanModify());
               },
               [this] { DataLink.Field()->SetAsDateTime(dateTime()); })
{
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { userChange(DataLink); });
}

void TDBDateEdit::DoExit(QWidget *self)
{
    DataLink.UpdateRecord();
    TDateTimePicker::DoExit(self);
}
