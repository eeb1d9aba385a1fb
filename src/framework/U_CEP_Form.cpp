/*
 * Builds the postal-code search window in code and drives it. The typed address goes through the
 * inherited Localiza to the service, the answer replaces the rows of the in-memory table CDS, and
 * the grid shows them. The cursor of CDS is the selection: after OK, Pesquisa reads the code of
 * the current row and hands it to Consulta, which fills Dados. Double-click, popup menu and
 * keyboard all end in the click of one of the three toolbar buttons, so each action has a single
 * handler.
 */
#include "framework/U_CEP_Form.h"

#include "framework/EnterComoTab.h"

#include <QGridLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

TF_CEP::TF_CEP(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_CEP"));
    SetCaption(QStringLiteral("Pesquisa CEP"));
    KeyPreview = true;
    resize(680, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *grade = new QGridLayout(Panel1);
    auto edit = [this](const char *name) {
        auto *e = new TEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->SetCharCase(TEditCharCase::ecUpperCase);
        return e;
    };
    edtUf = edit("edtUf");
    edtMunic = edit("edtMunic");
    edtEnd = edit("edtEnd");
    edtBairro = edit("edtBairro");
    spnLimite = new QSpinBox(Panel1);
    spnLimite->setObjectName(QStringLiteral("spnLimite"));
    // Replaces QSpinBox's default range of 0 to 99, which would clamp larger limits;
    // B_LocalizaClick passes the value on unchanged.
    spnLimite->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spnLimite->setValue(30);
    grade->addWidget(new TLabel(Panel1, QStringLiteral("UF")), 0, 0);
    grade->addWidget(new TLabel(Panel1, QStringLiteral("Município")), 0, 1);
    grade->addWidget(new TLabel(Panel1, QStringLiteral("Endereço")), 0, 2);
    grade->addWidget(new TLabel(Panel1, QStringLiteral("Bairro")), 0, 3);
    grade->addWidget(new TLabel(Panel1, QStringLiteral("Limitar ao máximo")), 0, 4);
    grade->addWidget(edtUf, 1, 0);
    grade->addWidget(edtMunic, 1, 1);
    grade->addWidget(edtEnd, 1, 2);
    grade->addWidget(edtBairro, 1, 3);
    grade->addWidget(spnLimite, 1, 4);
    grade->setColumnStretch(1, 2);
    grade->setColumnStretch(2, 3);
    grade->setColumnStretch(3, 2);

    // The fields have to be defined before Open. Their names are the keys that the grid columns,
    // B_LocalizaClick and Pesquisa use, so a rename must reach all of them.
    CDS = new TRxMemoryData(this);
    CDS->SetName(QStringLiteral("CDS"));
    CDS->AddField(QStringLiteral("Cep"), TFieldType::String, 100)->SetDisplayLabel(QStringLiteral("CEP"));
    CDS->AddField(QStringLiteral("Endereco"), TFieldType::String, 100);
    CDS->AddField(QStringLiteral("Bairro"), TFieldType::String, 100);
    CDS->AddField(QStringLiteral("Municipio"), TFieldType::String, 100);
    CDS->AddField(QStringLiteral("Uf"), TFieldType::String, 2)->SetDisplayLabel(QStringLiteral("UF"));
    CDS->Open();
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(CDS);
    // Together with the read-only grid this keeps the user from editing rows; they change only
    // through B_LocalizaClick.
    DataSource1->AutoEdit = false;
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("Cep"), QStringLiteral("CEP"), 70);
    DBGrid1->AddColumn(QStringLiteral("Endereco"), QStringLiteral("Endereco"), 240);
    DBGrid1->AddColumn(QStringLiteral("Bairro"), QStringLiteral("Bairro"), 140);
    DBGrid1->AddColumn(QStringLiteral("Municipio"), QStringLiteral("Municipio"), 140);
    DBGrid1->AddColumn(QStringLiteral("Uf"), QStringLiteral("UF"), 30);
    DBGrid1->SetDataSource(DataSource1);

    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    // The keys are the grid's alone (Enter elsewhere moves on), so the items carry no form-wide
    // shortcut; FormKeyDown routes them.
    PopupMenu1 = new TPopupMenu(this);
    Localizar1 = PopupMenu1->Add(QStringLiteral("&Localizar"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela"));
    // Without this policy Qt does not emit customContextMenuRequested. The position arrives in
    // viewport coordinates, hence the mapping through viewport().
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    DBGrid1->OnDblClick = [this](QObject *) { B_OK->Click(); };
    Localizar1->OnClick = [this](QObject *) { B_Localiza->Click(); };
    OK1->OnClick = [this](QObject *) { B_OK->Click(); };
    Cancela1->OnClick = [this](QObject *) { B_Cancela->Click(); };
}

int TF_CEP::Pesquisa()
{
    // Closing the window in any way other than OK counts as cancelling.
    if (ShowModal() != mrOk)
        return -2;
    // Reads the row under the cursor, already in the 99999-999 form that Consulta demands because
    // B_LocalizaClick stored it through FormataCEP.
    const QString cep = CDS->Active() && !CDS->IsEmpty() ? CDS->FieldByName(QStringLiteral("Cep"))->AsString() : QString();
    return Consulta(cep);
}

void TF_CEP::B_OKClick(QObject *) { SetModalResult(mrOk); }

void TF_CEP::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

void TF_CEP::B_LocalizaClick(QObject *)
{
    // The answer comes first: a failing service leaves the list as it was.
    const CepStructArray resposta = Localiza(edtUf->Text(), edtMunic->Text(), edtEnd->Text(), edtBairro->Text(), spnLimite->value());
    // Keeps the grid from following every Append and Post. Each way out of the block has to call
    // EnableControls again, which is why the handler below does so before rethrowing.
    CDS->DisableControls();
    try {
        CDS->EmptyTable();
        for (const CepStruct &c : resposta) {
            CDS->Append();
            // For example 12345678 is stored as 12345-678.
            CDS->FieldByName(QStringLiteral("Cep"))->SetAsString(FormataCEP(c.cep));
            CDS->FieldByName(QStringLiteral("Endereco"))->SetAsString(c.endereco);
            CDS->FieldByName(QStringLiteral("Bairro"))->SetAsString(c.bairro);
            CDS->FieldByName(QStringLiteral("Municipio"))->SetAsString(c.nome_munic);
            CDS->FieldByName(QStringLiteral("Uf"))->SetAsString(c.uf);
            CDS->Post();
        }
        // The appends leave the cursor on the last row; OK pressed without choosing should take
        // the first.
        CDS->First();
    } catch (...) {
        CDS->EnableControls();
        throw;
    }
    CDS->EnableControls();
    // With the grid focused, Enter means OK in FormKeyDown, so a search can be confirmed from the
    // keyboard at once.
    SetActiveControl(DBGrid1);
}

void TF_CEP::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TForm::FormKeyDown(key, shift);
    // Shift alone does not stop the routing, only Ctrl and Alt do.
    if (shift & (Qt::ControlModifier | Qt::AltModifier))
        return;
    const bool naGrade = ActiveControl() == DBGrid1;
    TMenuItem *item = nullptr;
    // Escape cancels from any control, while Enter and F3 count only when the grid has the focus.
    if (key == VK_ESCAPE)
        item = Cancela1;
    else if (key == VK_RETURN && naGrade)
        item = OK1;
    else if (key == VK_F3 && naGrade)
        item = Localizar1;
    if (item) {
        // Cleared before the click, so the key counts as used by the time the action runs.
        key = 0;
        item->Click();
    }
}

void TF_CEP::FormKeyPress(QChar &key)
{
    // The base class sees the key first; Enter outside the grid, which FormKeyDown leaves alone,
    // is then handled by EnterComoTab.
    TForm::FormKeyPress(key);
    EnterComoTab(this, key, MemoEnter::QuebraLinha);
}
