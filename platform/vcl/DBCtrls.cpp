#include "vcl/DBCtrls.h"

#include "db/EditMask.h"

#include "db/DatabaseError.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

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
                   // The field's mask is typed over: its separators shown, the value stored as
                   // the mask says.
                   const QString mascara = f ? EditMaskToInputMask(f->EditMask) : QString();
                   if (inputMask() != mascara)
                       setInputMask(mascara);
                   setText(!f ? QString() : (hasFocus() && DataLink.Editing() ? f->Text() : f->DisplayText()));
                   setReadOnly(m_readOnly || (f && !DataLink.CanModify()));
                   if (mascara.isEmpty() && f && f->Size() > 0 && f->DataType() == TFieldType::String)
                       setMaxLength(f->Size());
               },
               [this] {
                   TField *f = DataLink.Field();
                   const bool semLiterais = !f->EditMask.isEmpty() && !ParseEditMask(f->EditMask).SaveLiterals;
                   f->SetText(semLiterais ? MaskedTextToValue(f->EditMask, displayText()) : text());
               })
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
      // A link that lost its field (its dataset going, as in a form's teardown) only clears the
      // choice: reading the list then could reach a list source already gone.
      DataLink(this,
               [this] {
                   if (TField *f = DataLink.Field())
                       SetKeyValue(f->Value());
                   else
                       setCurrentIndex(-1);
               },
               [this] { DataLink.Field()->SetValue(KeyValue()); })
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { userChange(DataLink); });
}

void TDBLookupComboBox::reloadList()
{
    const QSignalBlocker block(this);
    // The list read again still shows the field's value (a fresh list would show its first item).
    TField *f = DataLink.Field();
    const QVariant atual = f ? f->Value() : KeyValue();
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
    setCurrentIndex(indexOfKey(atual));
}

int TDBLookupComboBox::indexOfKey(const QVariant &v) const
{
    if (v.isNull())
        return -1;
    bool numero = false;
    const double n = v.toDouble(&numero);
    for (int i = 0; i < count(); ++i) {
        const QVariant k = itemData(i);
        bool kn = false;
        const double d = k.toDouble(&kn);
        if (k == v || (numero && kn && d == n) || k.toString() == v.toString())
            return i;
    }
    return -1;
}

QVariant TDBLookupComboBox::KeyValue() const { return currentIndex() < 0 ? QVariant() : itemData(currentIndex()); }

void TDBLookupComboBox::SetKeyValue(const QVariant &v)
{
    if (count() == 0)
        reloadList();
    setCurrentIndex(indexOfKey(v));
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

QDateTime LeDataDigitada(const QString &text, const QString &format, const QDateTime &base, bool &ok)
{
    ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    const bool temData = format.contains(QLatin1Char('d'));
    const bool temHora = format.contains(QLatin1Char('H'));
    QDate d;
    QTime h(0, 0);
    QString resto = t;
    if (temData) {
        const QString parteData = temHora ? t.section(QLatin1Char(' '), 0, 0) : t;
        for (const char *p : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "ddMMyyyy", "ddMMyy"}) {
            d = QDate::fromString(parteData, QLatin1String(p));
            if (d.isValid()) {
                if (QByteArray(p).count('y') == 2 && d.year() < 1950)
                    d = d.addYears(100);
                break;
            }
        }
        if (!d.isValid()) {
            ok = false;
            return QDateTime();
        }
        resto = temHora ? t.section(QLatin1Char(' '), 1).trimmed() : QString();
    } else {
        d = base.isValid() ? base.date() : QDate(1899, 12, 30);
    }
    if (temHora && !resto.isEmpty()) {
        h = QTime();
        for (const char *p : {"HH:mm:ss", "HH:mm", "H:mm", "HHmm"}) {
            h = QTime::fromString(resto, QLatin1String(p));
            if (h.isValid())
                break;
        }
        if (!h.isValid()) {
            ok = false;
            return QDateTime();
        }
    } else if (temHora && !temData) {
        ok = false;
        return QDateTime();
    }
    return QDateTime(d, h);
}

TDBDateEdit::TDBDateEdit(QWidget *parent)
    : QLineEdit(parent),
      DataLink(this,
               [this] {
                   TField *f = DataLink.Field();
                   setText(f && !f->IsNull() ? f->AsDateTime().toString(m_format) : QString());
                   setReadOnly(f && !DataLink.CanModify());
               },
               [this] {
                   TField *f = DataLink.Field();
                   bool ok = false;
                   const QDateTime v = LeDataDigitada(text(), m_format, f->IsNull() ? QDateTime() : f->AsDateTime(), ok);
                   if (!ok)
                       throw EDatabaseError(m_format.contains(QLatin1Char('d')) ? MensagemValorInvalido(text().trimmed(), TFieldType::DateTime)
                                                                                : QStringLiteral("'%1' não é uma hora válida").arg(text().trimmed()));
                   if (v.isValid())
                       f->SetAsDateTime(v);
                   else
                       f->Clear();
               })
{
    m_validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/: ]*")), this);
    setValidator(m_validator);
    setMaxLength(m_format.size());
    connect(this, &QLineEdit::textEdited, this, [this] { userChange(DataLink); });
}

void TDBDateEdit::setDisplayFormat(const QString &format)
{
    m_format = format;
    setMaxLength(format.size());
    applyMask();
    if (TField *f = DataLink.Field(); f && !DataLink.IsModified())
        setText(f->IsNull() ? QString() : f->AsDateTime().toString(m_format));
}

QDateTime TDBDateEdit::DateTime() const
{
    TField *f = DataLink.Field();
    bool ok = false;
    const QDateTime v = LeDataDigitada(text(), m_format, f && !f->IsNull() ? f->AsDateTime() : QDateTime(), ok);
    return ok ? v : QDateTime();
}

void TDBDateEdit::SetMasked(bool on)
{
    m_masked = on;
    applyMask();
}

void TDBDateEdit::applyMask()
{
    // The mask holds its blanks in the text a validator is given: it takes the validator's place.
    setValidator(m_masked ? nullptr : m_validator);
    if (!m_masked) {
        if (!inputMask().isEmpty()) {
            const QString shown = text();
            setInputMask(QString());
            QLineEdit::setText(shown);
        }
        return;
    }
    // Every letter of the format is a digit of the mask; the rest stands as typed.
    QString mask;
    for (const QChar c : m_format)
        mask += c.isLetter() ? QStringLiteral("9") : QStringLiteral("\\") + c;
    const QString shown = text();
    setInputMask(mask + QStringLiteral(";_"));
    QLineEdit::setText(shown);
}

QString TDBDateEdit::text() const
{
    const QString t = QLineEdit::text();
    if (inputMask().isEmpty())
        return t;
    for (const QChar c : t)
        if (c.isDigit())
            return t;
    return QString();
}

void TDBDateEdit::DoExit(QWidget *self)
{
    DataLink.UpdateRecord();
    TControlEvents::DoExit(self);
}
