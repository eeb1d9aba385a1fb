/*
 * Prints one incoming note on paper or in a preview, after asking for the destination company. The
 * workspace's print button opens the dialog modally; the dialog shows the workspace's current
 * note, checks the destination against the company table and builds a report object for that one
 * run. The report is driven by a one-row query, so its body prints once, and a nested report lists
 * the items inside it. The destination code has to be set on the report before it prints, because
 * the labels are filled in just as printing starts.
 */
#include "incoming/U_Rel_Nota_Entrada_Unica.h"

#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_Preview.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QVBoxLayout>

// BtnImprime1Click sets it for as long as the dialog is open; the dialog's destructor clears it
// too, so it does not keep pointing at a deleted form.
TF_Rel_Nota_Entrada_Unica *F_Rel_Nota_Entrada_Unica = nullptr;

namespace {

// The note's items with their warehouse and material, by item; the average cost is the
// material's today at the note's company.
const char *const kItens =
    "SELECT /*PRG #1922*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, M.DESCRICAO NOME, I.CODIGO_ALMOXARIFADO, I.QUANTIDADE_UND,\n"
    "       I.UNIDADE_ENTRADA, I.VALOR_TOTAL, NOVRA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, TRUNC(SYSDATE), N.CODIGO_EMPRESA) CUSTO_MEDIO\n"
    "  FROM NOVRA_MAT.ITEM_ENTRADA I\n"
    "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN NOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0 AND I.SEQUENCIAL_NOTA_ENTRADA > 0\n"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// Shared by the item columns and the two totals; the 0 before the decimals makes an amount of zero
// print as a number and not as a blank.
const QString kValor = QStringLiteral("###,##0.00");

// Returns the label so that the caller can still set what is not a parameter, such as the
// alignment.
TQRLabel *rotulo(TQRBand *b, const QString &texto, double left, double top, double width, bool negrito)
{
    auto *l = new TQRLabel(b, texto);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Font.setPointSize(9);
    l->Font.setBold(negrito);
    return l;
}

// The text is bound by name, so nome has to match a column or alias of the query that feeds band
// b; CUSTO_MEDIO, for one, exists only as an alias in kItens.
TQRDBText *coluna(TQRBand *b, const char *nome, double left, double width, const QString &formato, TAlignment alinhamento)
{
    auto *t = new TQRDBText(b, QString::fromLatin1(nome));
    t->Left = left;
    t->Top = 0.5;
    t->Width = width;
    t->DisplayFormat = formato;
    t->Alignment = alinhamento;
    t->Font.setPointSize(8);
    return t;
}

// texto keeps the field's own text form and serves numbers, codes and dates of the note; valor
// reads the amount as a number and applies kValor.
QString texto(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome))->AsString(); }
QString valor(TDataSet *ds, const char *nome) { return FormatFloat(kValor, ds->FieldByName(QString::fromLatin1(nome))->AsFloat()); }

}  // namespace

// ---- the report ----------------------------------------------------------------------------------

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(QObject *owner) : TF_Relatorio_Default(owner)
{
    // One constant row makes the detail band print exactly once; the note's own values do not come
    // from this query but from the dataset in Nota.
    Q_Nota = NovaQuery(this, QStringLiteral("Q_Nota"), QStringLiteral("SELECT 1 LINHA FROM DUAL"));
    Q_Item_Entrada = NovaQuery(this, QStringLiteral("Q_Item_Entrada"), QString::fromUtf8(kItens));
    QuickRep1->ReportTitle = QStringLiteral("Nota de Entrada");
    QuickRep1->DataSet = Q_Nota;
    QRLabel1->Caption = QStringLiteral("Nota de Entrada");
    // The title image is kept off twice: by this flag, and by TitleBandBeforePrint each time the
    // band is about to print.
    QRImage1Enabled = false;
    QRBand2->BeforePrint = [this](TReportBand *b, bool &imprime) { TitleBandBeforePrint(b, imprime); };
    QuickRep1->BeforePrint = [this](TCustomReport *) { QuickRep1BeforePrint(); };

    TQRBand *c = QRBand_Corpo = QuickRep1->Band(TBandType::rbDetail);
    c->Height = 42;
    // Places a bold caption and, 33 units to its right, an empty value label, which it hands back
    // through the reference: a pair at left 95 has its value at 128. The QRL_ members get their
    // labels here, so nothing may write to them before these calls.
    auto par = [c](const QString &titulo, double left, double top, TQRLabel *&valor, TAlignment alinhamento = TAlignment::taLeftJustify) {
        rotulo(c, titulo, left, top, 32, true);
        valor = rotulo(c, QString(), left + 33, top, 40, false);
        valor->Alignment = alinhamento;
    };
    par(QStringLiteral("Número"), 0, 2, QRL_Numero);
    par(QStringLiteral("Empresa Origem"), 0, 8, QRL_EmpresaOrigem);
    par(QStringLiteral("Empresa Destino"), 95, 8, QRL_EmpresaDestino);
    par(QStringLiteral("Entrada"), 0, 14, QRL_Entrada);
    par(QStringLiteral("Emissão"), 95, 14, QRL_Emissao);
    par(QStringLiteral("Total dos Itens"), 0, 20, QRL_TotalItens, TAlignment::taRightJustify);
    par(QStringLiteral("Total da Nota"), 95, 20, QRL_TotalNota, TAlignment::taRightJustify);
    rotulo(c, QStringLiteral("M A T E R I A I S"), 0, 28, QuickRep1->PrintableWidth(), true)->Alignment = TAlignment::taCenter;
    struct Titulo {
        const char *texto;
        double left, width;
        TAlignment alinhamento;
    };
    // Left and width repeat those given to coluna for the item fields further down (Material is 15
    // and 78 in both places); a column moved here has to be moved there too.
    const Titulo titulos[] = {{"Item", 0, 14, TAlignment::taLeftJustify},          {"Material", 15, 78, TAlignment::taLeftJustify},
                              {"Almox.", 95, 12, TAlignment::taLeftJustify},       {"Qtde.", 108, 25, TAlignment::taRightJustify},
                              {"Unid.", 136, 12, TAlignment::taLeftJustify},       {"Total", 149, 20, TAlignment::taRightJustify},
                              {"C.Médio (R$)", 170, 20, TAlignment::taRightJustify}};
    for (const Titulo &t : titulos)
        rotulo(c, QString::fromUtf8(t.texto), t.left, 34, t.width, true)->Alignment = t.alinhamento;
    auto *regua = new TQRShape(c, TShapeType::stHorLine);
    regua->Top = 39.5;
    regua->Width = QuickRep1->PrintableWidth();
    regua->Height = 0.5;

    // The nested report starts at 40, right under the rule, which begins at 39.5 and is 0.5 high.
    auto *sub = new TReportSubReport(c);
    sub->Top = 40;
    sub->Width = QuickRep1->PrintableWidth();
    sub->Height = 5;
    TCustomReport *itens = sub->Report();
    // The nested report has its own dataset, so its detail band repeats per item while the outer
    // body stays on its single row.
    itens->DataSet = Q_Item_Entrada;
    TReportBand *d = itens->Band(TBandType::rbDetail);
    d->Height = 5;
    // The zeros pad the code: material 42 prints as 00042, and warehouse 7 below as 007.
    coluna(d, "CODIGO_MATERIAL", 0, 14, QStringLiteral("00000"), TAlignment::taLeftJustify);
    coluna(d, "NOME", 15, 78, QString(), TAlignment::taLeftJustify);
    coluna(d, "CODIGO_ALMOXARIFADO", 95, 12, QStringLiteral("000"), TAlignment::taLeftJustify);
    coluna(d, "QUANTIDADE_UND", 108, 25, kValor, TAlignment::taRightJustify);
    coluna(d, "UNIDADE_ENTRADA", 136, 12, QStringLiteral("AAAAA"), TAlignment::taLeftJustify);
    coluna(d, "VALOR_TOTAL", 149, 20, kValor, TAlignment::taRightJustify);
    coluna(d, "CUSTO_MEDIO", 170, 20, kValor, TAlignment::taRightJustify);
}

// Keeps the code as text and shows it at once; QuickRep1BeforePrint writes the caption again from
// the stored member, so the member is what ends up printed.
void TF_Relatorio_Nota_Entrada_Unica::SetEmpresaDestinoID(const QString &valor)
{
    m_empresaDestinoID = valor;
    QRL_EmpresaDestino->Caption = valor;
}

// Runs as printing starts: loads the items of the chosen note, then copies the note's values into
// the labels. It reads the dataset's current row, so that row must still be the wanted note at
// this moment.
void TF_Relatorio_Nota_Entrada_Unica::QuickRep1BeforePrint()
{
    // Without an assigned dataset the workspace's query is used, which requires the workspace form
    // to exist.
    TDataSet *n = Nota ? Nota : F_Nota_Entrada_Novo->Q_Nota_Entrada;
    // Closed first so that Open runs the query again with the new key; otherwise a second print
    // could show the items of the earlier note.
    Q_Item_Entrada->Close();
    Q_Item_Entrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    Q_Item_Entrada->Open();
    QRL_Numero->Caption = texto(n, "NOTA_ENTRADA");
    QRL_EmpresaOrigem->Caption = texto(n, "CODIGO_EMPRESA");
    QRL_Entrada->Caption = texto(n, "DATA_ENTRADA");
    QRL_Emissao->Caption = texto(n, "DATA_EMISSAO");
    QRL_TotalItens->Caption = valor(n, "TOTAL_PRODUTOS");
    QRL_TotalNota->Caption = valor(n, "VALOR_TOTAL");
    QRL_EmpresaDestino->Caption = m_empresaDestinoID;
}

void TF_Relatorio_Nota_Entrada_Unica::TitleBandBeforePrint(TReportBand *, bool &) { QRImage1->Visible = false; }

// ---- the dialog ----------------------------------------------------------------------------------

TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(QWidget *owner) : TF_Print_Form(owner)
{
    setObjectName(QStringLiteral("F_Rel_Nota_Entrada_Unica"));
    SetCaption(QStringLiteral("Nota de Entrada"));
    auto *raiz = new QVBoxLayout(Panel_Client);
    auto *topo = new QWidget(Panel_Client);
    raiz->addWidget(topo);
    TFormBuilder t(topo);
    Label1 = t.Rotulo(QStringLiteral("Nota"), "Label1");
    NotaEntradaID = t.Poe(new TEdit(topo));
    NotaEntradaID->setObjectName(QStringLiteral("NotaEntradaID"));
    NotaEntradaID->setReadOnly(true);
    NotaEntradaID->setFixedWidth(100);
    GroupBox1 = new TGroupBox(Panel_Client, QStringLiteral("Empresa"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    raiz->addWidget(GroupBox1);
    TFormBuilder g(GroupBox1);
    Label2 = g.Rotulo(QStringLiteral("&Origem"), "Label2");
    EmpresaOrigemID = g.Poe(new TEdit(GroupBox1));
    EmpresaOrigemRazaoSocial = g.Poe(new TEdit(GroupBox1), 2);
    g.Linha();
    Label3 = g.Rotulo(QStringLiteral("&Destino"), "Label3");
    EmpresaDestinoID = g.Poe(new TEdit(GroupBox1));
    BtnPesquisaEmpresaDestino = g.Lupa("BtnPesquisaEmpresaDestino", QStringLiteral("Pesquisa de empresas"));
    EmpresaDestinoRazaoSocial = g.Poe(new TEdit(GroupBox1));
    EmpresaOrigemID->setObjectName(QStringLiteral("EmpresaOrigemID"));
    EmpresaOrigemRazaoSocial->setObjectName(QStringLiteral("EmpresaOrigemRazaoSocial"));
    EmpresaDestinoID->setObjectName(QStringLiteral("EmpresaDestinoID"));
    EmpresaDestinoRazaoSocial->setObjectName(QStringLiteral("EmpresaDestinoRazaoSocial"));
    // These three are filled by code, so they are read-only and skipped by the focus; the
    // destination code is the one value the user types.
    for (TEdit *e : {EmpresaOrigemID, EmpresaOrigemRazaoSocial, EmpresaDestinoRazaoSocial}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    for (TEdit *e : {EmpresaOrigemID, EmpresaDestinoID})
        e->setFixedWidth(60);
    for (TEdit *e : {EmpresaOrigemRazaoSocial, EmpresaDestinoRazaoSocial})
        e->setMinimumWidth(280);
    Label2->setBuddy(EmpresaOrigemID);
    Label3->setBuddy(EmpresaDestinoID);
    raiz->addStretch();
    // Used by EmpresaDestinoIDExit, which closes it again after each lookup.
    BuscaEmpresa = NovaQuery(this, QStringLiteral("BuscaEmpresa"),
                             QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CodEmpresa"));
    BtnPesquisaEmpresaDestino->OnClick = [this](QObject *s) { BtnPesquisaEmpresaDestinoClick(s); };
    // The same check is also called directly after a search and before a report, where the focus
    // need not have left the field.
    EmpresaDestinoID->OnExit = [this](QObject *) { EmpresaDestinoIDExit(); };
    B_Sair->OnClick = [this](QObject *s) { BtnCloseClick(s); };
    resize(500, 230);
}

// Clears the global only if it still refers to this dialog, so that destroying one instance does
// not drop the pointer to another.
TF_Rel_Nota_Entrada_Unica::~TF_Rel_Nota_Entrada_Unica()
{
    if (F_Rel_Nota_Entrada_Unica == this)
        F_Rel_Nota_Entrada_Unica = nullptr;
}

// Fills the note and origin company from the workspace's current row, so F_Nota_Entrada_Novo must
// exist and be on the note to print before the dialog is shown.
void TF_Rel_Nota_Entrada_Unica::FormShow()
{
    TF_Print_Form::FormShow();
    TQuery *n = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    NotaEntradaID->SetText(texto(n, "NOTA_ENTRADA"));
    EmpresaOrigemID->SetText(texto(n, "CODIGO_EMPRESA"));
    EmpresaOrigemRazaoSocial->SetText(texto(n, "RAZAO_SOCIAL_EMPRESA"));
    SetActiveControl(EmpresaDestinoID);
}

void TF_Rel_Nota_Entrada_Unica::FormKeyPress(QChar &key) { TF_Print_Form::FormKeyPress(key); }

// Lets the user pick the destination from the list of companies and then runs the same check as
// for a typed code.
void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick(QObject *)
{
    if (EmpresaDestinoID->isEnabled())
        SetActiveControl(EmpresaDestinoID);
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1753*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" "
                                                              "FROM NOVRA_FIS.EMPRESA E"),
                                               1, 2, 1, pgWordSearch);
    // Nothing was chosen: the destination entered earlier and its name stay as they are.
    if (v.isNull() || v.toString().isEmpty())
        return;
    // Going through a whole number drops any decimals from the value, so 15.0 becomes the text 15,
    // which the integer check below accepts.
    EmpresaDestinoID->SetText(QString::number(qint64(v.toDouble())));
    // Setting the text does not move the focus, so the check is called by hand to fill in the
    // company's name.
    EmpresaDestinoIDExit();
}

// Looks up the typed destination and leaves the outcome in EmpresaDestinoOK and the name box. An
// empty code is not reported here; B_VisualizaClick does that.
void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit()
{
    // Reset before anything can return or throw, so that an earlier valid company cannot count for
    // the new text.
    EmpresaDestinoOK = false;
    EmpresaDestinoRazaoSocial->SetText(QString());
    const QString t = EmpresaDestinoID->Text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int codigo = t.toInt(&ok);
    // Text such as 12a fails here, and so does a number too large for an int, such as 3000000000.
    // The exception also ends B_VisualizaClick before any report is built.
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    BuscaEmpresa->Close();
    BuscaEmpresa->ParamByName(QStringLiteral("CodEmpresa"))->SetAsInteger(codigo);
    BuscaEmpresa->Open();
    EmpresaDestinoOK = !BuscaEmpresa->IsEmpty();
    if (EmpresaDestinoOK)
        EmpresaDestinoRazaoSocial->SetText(BuscaEmpresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    BuscaEmpresa->Close();
}

// Serves both buttons: it validates the destination, builds the report, then previews or prints it
// depending on the sender.
void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(QObject *sender)
{
    const QString destino = EmpresaDestinoID->Text().trimmed();
    if (destino.isEmpty()) {
        MessageBox(QStringLiteral("A empresa destino deve ser informada!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        SetActiveControl(EmpresaDestinoID);
        return;
    }
    // Checked again here, so the report does not depend on the exit handler having run since the
    // last edit.
    EmpresaDestinoIDExit();
    if (!EmpresaDestinoOK) {
        MessageBox(QStringLiteral("A empresa %1 não existe.").arg(destino), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        SetActiveControl(EmpresaDestinoID);
        return;
    }
    // Declared outside the block because the report has to outlive the wait cursor, and before the
    // guards below so that it is destroyed after them: the preview is deleted while the report it
    // shows still exists.
    std::unique_ptr<TF_Relatorio_Nota_Entrada_Unica> relatorio;
    {
        TWaitCursor espera;
        relatorio = std::make_unique<TF_Relatorio_Nota_Entrada_Unica>(this);
        // The detail window's dataset comes first if that window exists and has one; otherwise the
        // workspace's query supplies the note.
        relatorio->Nota = F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->MainTable ? F_Nota_Entrada_Detalhe_Novo->MainTable
                                                                                                 : F_Nota_Entrada_Novo->Q_Nota_Entrada;
        relatorio->SetEmpresaDestinoID(destino);
    }
    TQuickRep *r = relatorio->QuickRep1;
    // Back on the destination afterwards: the dialog's keys act again.
    struct Volta {
        // The destructor does the work, so the focus returns after a preview, a print, a cancelled
        // print dialog or an exception alike.
        TF_Rel_Nota_Entrada_Unica *d;
        ~Volta() { d->SetActiveControl(d->EmpresaDestinoID); }
    } volta{this};
    // B_ImprimeClick forwards its own sender to this method, so a sender other than B_Visualiza
    // means printing.
    if (sender == B_Visualiza) {
        F_Preview = CreateForm<TF_Preview>(this);
        struct Libera {
            ~Libera()
            {
                delete F_Preview;
                F_Preview = nullptr;
            }
        } libera;
        // libera deletes the preview form once Execute returns or throws.
        F_Preview->Execute(r);
        return;
    }
    if (!PrintDialog1->Execute())
        return;
    TWaitCursor espera;
    prn::OutputOptions o;
    // The number of copies goes both to the report and to the output options.
    o.copies = r->Copies = PrintDialog1->Setup.copies;
    o.fromPage = PrintDialog1->Setup.fromPage;
    o.toPage = PrintDialog1->Setup.toPage;
    r->PrintToPrinter(PrintDialog1->Setup.printer, o);
}

void TF_Rel_Nota_Entrada_Unica::BtnCloseClick(QObject *) { Close(); }

// ---- the workspace's single-note report ----------------------------------------------------------

void TF_Nota_Entrada_Novo::BtnImprime1Click(QObject *)
{
    if (!notaParaImprimir())
        return;
    // Points the detail window at the workspace's query, because B_VisualizaClick prefers that
    // window's dataset; the printed note is then the one FormShow displays.
    if (F_Nota_Entrada_Detalhe_Novo)
        F_Nota_Entrada_Detalhe_Novo->MainTable = Q_Nota_Entrada;
    F_Rel_Nota_Entrada_Unica = CreateForm<TF_Rel_Nota_Entrada_Unica>(this);
    // Deletes the dialog on each way out of ShowModal, exceptions included.
    struct Libera {
        ~Libera()
        {
            delete F_Rel_Nota_Entrada_Unica;
            F_Rel_Nota_Entrada_Unica = nullptr;
        }
    } libera;
    F_Rel_Nota_Entrada_Unica->ShowModal();
}
