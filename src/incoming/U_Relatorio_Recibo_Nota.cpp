/*
 * Prints the materials receipt of an incoming note straight to a printer. The workspace's button
 * first makes the user confirm his identity and choose the printer, then creates the report, opens
 * its four queries for the note's key and prints. One query feeds the item lines and the note's
 * header fields; the other three are walked in the header band's print event and joined into label
 * texts. The queries therefore have to be open before printing, and the receiver's name is put in
 * from outside, since no query supplies it.
 */
#include "incoming/U_Relatorio_Recibo_Nota.h"

#include "db/Query.h"
#include "framework/U_Login_Confirmacao.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

namespace {

// The note's own columns repeat on each item row, which lets the header fields read from the same
// dataset as the lines. The supplier is an outer join, so a note without a matching supplier still
// prints; a note without items yields no row. The item key as second sort column fixes the order
// of two lines with the same material name.
const char *const kRecibo =
    "SELECT /*PRG #1753*/ N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, N.DATA_ENTRADA,\n"
    "       I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, M.DESCRICAO NOME, I.UNIDADE_ENTRADA, I.QUANTIDADE_UND, I.QUANTIDADE_CONFERIDA\n"
    "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
    "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  JOIN NOVRA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY M.DESCRICAO, I.SEQUENCIAL_ITEM_ENTRADA";

// One row per delivered order; the header handler relies on these two column names.
const char *const kOrdemCompra =
    "SELECT /*PRG #1753*/ E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA";

// An order approved at a special level ("E") names that level's users, a normal one ("N") the
// normal level's; every user once, of those the server knows.
const char *const kAutorizante =
    "SELECT /*PRG #1753*/ DISTINCT U.USERNAME FROM ALL_USERS U\n"
    " WHERE U.USERNAME IN (SELECT AE.USERNAME FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
    "                        JOIN NOVRA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
    "                        JOIN NOVRA_MAT.USUARIO_ALCADA_ESPECIAL AE ON AE.SEQUENCIAL_ALCADA = O.SEQUENCIAL_ALCADA\n"
    "                       WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota AND O.TIPO_ALCADA = 'E'\n"
    "                      UNION\n"
    "                      SELECT AN.USERNAME FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
    "                        JOIN NOVRA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
    "                        JOIN NOVRA_MAT.USUARIO_ALCADA AN ON AN.SEQUENCIAL_ALCADA = O.SEQUENCIAL_ALCADA\n"
    "                       WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota AND O.TIPO_ALCADA = 'N')\n"
    " ORDER BY U.USERNAME";

// Several items of an order are often keyed by one user, so DISTINCT keeps each name once; items
// without a user are left out.
const char *const kExecutor =
    "SELECT /*PRG #1753*/ DISTINCT I.USUARIO FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
    "  JOIN NOVRA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota AND I.USUARIO IS NOT NULL\n"
    " ORDER BY I.USUARIO";

// Captions take the bold default; the labels that hold values pass false for negrito.
TQRLabel *rotulo(TQRBand *b, const QString &texto, double left, double top, double width, bool negrito = true)
{
    auto *l = new TQRLabel(b, texto);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Font.setPointSize(8);
    l->Font.setBold(negrito);
    return l;
}

// nome has to be a column of kRecibo, because header and detail fields alike are fed from the
// report's main dataset.
TQRDBText *campo(TQRBand *b, const char *nome, double left, double top, double width, TAlignment alinhamento = TAlignment::taLeftJustify)
{
    auto *t = new TQRDBText(b, QString::fromLatin1(nome));
    t->Left = left;
    t->Top = top;
    t->Width = width;
    t->Alignment = alinhamento;
    t->Font.setPointSize(8);
    return t;
}

const QString kQuantidade = QStringLiteral("###,###,##0.00");

}  // namespace

TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota(QObject *owner) : TF_Relatorio_Default(owner)
{
    Q_Recibo = NovaQuery(this, QStringLiteral("Q_Recibo"), QString::fromUtf8(kRecibo));
    Q_Recibo->AddField(QStringLiteral("DATA_ENTRADA"), TFieldType::DateTime);
    Q_Ordem_Compra = NovaQuery(this, QStringLiteral("Q_Ordem_Compra"), QString::fromUtf8(kOrdemCompra));
    Q_Autorizante = NovaQuery(this, QStringLiteral("Q_Autorizante"), QString::fromUtf8(kAutorizante));
    Q_Executor = NovaQuery(this, QStringLiteral("Q_Executor"), QString::fromUtf8(kExecutor));

    QuickRep1->ReportTitle = QStringLiteral("Recibo Materiais");
    QuickRep1->DataSet = Q_Recibo;
    // Set before PrintableWidth is first asked, since the title, the rules and the header line are
    // sized from the landscape width.
    QuickRep1->Page.Orientation = TPrintOrientation::poLandscape;
    QRLabel1->Caption = QStringLiteral("Recibo Materiais");
    // Right-aligns the title from the label's width, so the caption has to be set first.
    QRLabel1->Left = QuickRep1->PrintableWidth() - QRLabel1->Width;
    // Stretches the rules already present in the title band to the landscape width; the cast gives
    // null for other components, which are skipped.
    for (TReportComponent *c : QRBand2->Components())
        if (auto *s = qobject_cast<TQRShape *>(c))
            s->Width = QuickRep1->PrintableWidth();

    TQRBand *h = QRBand_ColumnHeader = QuickRep1->Band(TBandType::rbColumnHeader);
    h->Height = 44;
    rotulo(h, QStringLiteral("Nota:"), 0, 1, 12);
    campo(h, "NOTA_ENTRADA", 13, 1, 25);
    rotulo(h, QStringLiteral("Fornecedor:"), 45, 1, 20);
    campo(h, "CODIGO_FORNECEDOR", 66, 1, 15, TAlignment::taRightJustify);
    rotulo(h, QStringLiteral("-"), 82, 1, 3, false);
    campo(h, "RAZAO_SOCIAL", 86, 1, 110);
    rotulo(h, QStringLiteral("Dt. Entrada:"), 205, 1, 21);
    campo(h, "DATA_ENTRADA", 227, 1, 25);
    rotulo(h, QStringLiteral("O.C.:"), 0, 7, 12);
    // This label and the next two values start empty and are filled by
    // QRBand_ColumnHeaderBeforePrint; QRL_Receptor is filled by b_reciboClick.
    QRL_OrdemCompra = rotulo(h, QString(), 36, 7, 240, false);
    rotulo(h, QStringLiteral("Autorizante Compra:"), 0, 13, 35);
    QRL_Autorizante = rotulo(h, QString(), 36, 13, 240, false);
    rotulo(h, QStringLiteral("Executor Compra:"), 0, 19, 35);
    QRL_Executor = rotulo(h, QString(), 36, 19, 240, false);
    rotulo(h, QStringLiteral("Receptor Compra:"), 0, 25, 35);
    QRL_Receptor = rotulo(h, QString(), 36, 25, 240, false);
    rotulo(h, QStringLiteral("Itens"), 0, 32, 20);
    // The column captions share left and width with the detail fields below, for example 170 and
    // 40 for the note's quantity; both have to be changed together.
    rotulo(h, QStringLiteral("Código"), 0, 38, 22);
    rotulo(h, QStringLiteral("Material"), 25, 38, 120);
    rotulo(h, QStringLiteral("Und."), 150, 38, 15);
    rotulo(h, QStringLiteral("Qtd. Nota"), 170, 38, 40)->Alignment = TAlignment::taRightJustify;
    rotulo(h, QStringLiteral("Qtd. Conferida"), 220, 38, 40)->Alignment = TAlignment::taRightJustify;
    auto *regua = new TQRShape(h, TShapeType::stHorLine);
    regua->Top = 43;
    regua->Width = QuickRep1->PrintableWidth();
    regua->Height = 0.5;
    h->BeforePrint = [this](TReportBand *b, bool &imprime) { QRBand_ColumnHeaderBeforePrint(b, imprime); };

    TQRBand *d = QRBand_Detail = QuickRep1->Band(TBandType::rbDetail);
    d->Height = 5;
    campo(d, "CODIGO_MATERIAL", 0, 0.5, 22);
    campo(d, "NOME", 25, 0.5, 120);
    campo(d, "UNIDADE_ENTRADA", 150, 0.5, 15);
    campo(d, "QUANTIDADE_UND", 170, 0.5, 40, TAlignment::taRightJustify)->DisplayFormat = kQuantidade;
    campo(d, "QUANTIDADE_CONFERIDA", 220, 0.5, 40, TAlignment::taRightJustify)->DisplayFormat = kQuantidade;
}

// Has to run before printing. All four statements use the same parameter name, which is what
// allows one loop; a query added to the list needs that name too.
void TF_Relatorio_Recibo_Nota::AbreConsultas(double sequencialNota)
{
    for (TQuery *q : {Q_Recibo, Q_Ordem_Compra, Q_Autorizante, Q_Executor}) {
        // Closed first so that Open fetches again with the new key.
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(sequencialNota);
        q->Open();
    }
}

// Builds the three lists from the already open queries and leaves Q_Recibo alone, because the
// report is stepping through it. The strings are local and each loop starts at First, so the texts
// come out the same if the band prints more than once.
void TF_Relatorio_Recibo_Nota::QRBand_ColumnHeaderBeforePrint(TReportBand *, bool &)
{
    QString ordens, autorizantes, executores;
    // Order 123 of 2024 becomes "123/2024; ", and the separator also follows the last entry. A
    // query without rows leaves its label empty.
    for (Q_Ordem_Compra->First(); !Q_Ordem_Compra->Eof(); Q_Ordem_Compra->Next())
        ordens += Q_Ordem_Compra->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString() + QLatin1Char('/')
                  + Q_Ordem_Compra->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsString() + QStringLiteral("; ");
    for (Q_Autorizante->First(); !Q_Autorizante->Eof(); Q_Autorizante->Next())
        autorizantes += Q_Autorizante->Fields(0)->AsString().trimmed() + QStringLiteral("; ");
    for (Q_Executor->First(); !Q_Executor->Eof(); Q_Executor->Next())
        executores += Q_Executor->Fields(0)->AsString().trimmed() + QStringLiteral("; ");
    QRL_OrdemCompra->Caption = ordens;
    QRL_Autorizante->Caption = autorizantes;
    QRL_Executor->Caption = executores;
}

// ---- the workspace's receipt of its current note -------------------------------------------------

void TF_Nota_Entrada_Novo::b_reciboClick(QObject *)
{
    if (!notaParaImprimir())
        return;
    // Declared outside the block because the confirmation form, which holds the name, is deleted
    // at the block's end.
    QString receptor;
    {
        F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>(this);
        struct Libera {
            ~Libera()
            {
                delete F_Login_Confirmacao;
                F_Login_Confirmacao = nullptr;
            }
        } libera;
        // The user name cannot be changed in the form, so the confirmation applies to the user
        // already shown there.
        F_Login_Confirmacao->Usuario->setEnabled(false);
        F_Login_Confirmacao->ShowModal();
        // No receipt without a confirmed identity; libera still deletes the form on this return.
        if (!F_Login_Confirmacao->conectou)
            return;
        receptor = F_Login_Confirmacao->current_user;
    }
    // Asked before the report exists, so cancelling costs no query.
    if (!PrintDialog1->Execute())
        return;
    TWaitCursor espera;
    TF_Relatorio_Recibo_Nota relatorio(this);
    for (TQRLabel *l : {relatorio.QRL_OrdemCompra, relatorio.QRL_Autorizante, relatorio.QRL_Executor, relatorio.QRL_Receptor})
        l->Caption.clear();
    relatorio.AbreConsultas(Q_Nota_Entrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    // Comes after the loop that clears the four labels, which would otherwise blank the name.
    relatorio.QRL_Receptor->Caption = receptor;
    TQuickRep *r = relatorio.QuickRep1;
    r->Copies = PrintDialog1->Setup.copies;
    r->PrinterName = PrintDialog1->Setup.printer;
    r->DeviceType = QStringLiteral("Printer");
    // The printer and copies were already chosen in PrintDialog1, so the report must not ask a
    // second time.
    r->ShowPrintDialog = false;
    r->Print();
}
