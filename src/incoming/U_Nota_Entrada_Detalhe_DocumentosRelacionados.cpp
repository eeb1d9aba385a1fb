// The detail's "Documentos Relacionados" tab: the documents an incoming invoice relates to
// (incoming and outgoing invoices, every note of a load list, producer invoices of cattle receipts
// or typed by hand, CT-e, and what a supplier XML referenced), the kind chosen for the whole
// invoice, the manual apportionment of its value, and the rules every row passes before it is
// stored by the editor's save.
#include "db/DataSource.h"
#include "incoming/CamposNota.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

using nota_entrada::editando;

using nota_entrada::campo;

// Tells the user something and returns, so the caller must still refuse the operation itself, as
// sequencial_nota does by returning -1 and verificaNotaRelacionada by returning false.
void informa(const QString &texto) { MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION); }

// Shows the message and then leaves through Abort, so code after a call can count on the tested
// condition being false. Rules that run inside BeforePost use it to stop the post; the icon also
// picks the title, "Erro" or "Informação".
[[noreturn]] void para(const QString &texto, int icone = MB_ICONINFORMATION)
{
    MessageBox(texto, icone == MB_ICONERROR ? QStringLiteral("Erro") : QStringLiteral("Informação"), MB_OK | icone);
    Abort();
}

// A money value in cents, so sums compare exactly.
qint64 centavos(double v) { return qRound64(v * 100.0); }

// Appended to the first six branches of the union, so that typed producer invoices and CT-e rows
// appear in their own two branches and not twice. The NVL is needed because a null TIPO compared
// with 'C' is unknown in SQL and the row would silently vanish from the grid.
const QString kSemProdutor = QStringLiteral(" AND T.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND NVL(T.TIPO, ' ') <> 'C'");

// One branch of the grid's union: the display columns in their order.
QString ramo(const QString &colunas, const QString &origem, const QString &condicao)
{
    // The condition is glued straight after the invoice filter, so it must start with " AND" or be
    // empty. Every branch uses the same :SEQUENCIAL_NOTA_ENTRADA parameter, which lets a single
    // value bind the whole union.
    return QStringLiteral("SELECT /*PRG #1754*/ ") + colunas + QStringLiteral("\n  FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS T\n") + origem
           + QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") + condicao + QStringLiteral("\n");
}

// Gives every branch the same columns in the same order, as UNION ALL matches them by position and
// not by name. The parameters are SQL expressions, not values; a branch that lacks a column passes
// a typed null or a literal. The two with accented text, tipo and descFornecedor, are read as
// UTF-8, the rest as Latin-1.
QString colunas(const char *tipo, const char *especie, const char *serie, const char *numero, const char *emissao, const char *entrada,
                const char *nome, const char *valor, const char *cnpj, const char *entidade, const char *descFornecedor, const char *descNota,
                const char *recebimento, const char *saida, const char *frete, const char *chave, const char *rateio, const char *descPropriedade)
{
    // TIPO is a text for display, such as 'Entrada', while the stored code comes out as
    // TIPO_DOCUMENTO near the end of the list. Code that needs the kind of a stored row must read
    // the latter. The first arg call fills %1 to %9 and the second %10 to %18, so no expression
    // passed to the first may contain a percent sign followed by a digit.
    return QStringLiteral("DECODE(T.TIPO, 'I', 'Inconsistência', '%1') TIPO, %2 ESPECIE, %3 SERIE, %4 NUMERO_DOCUMENTO, %5 DATA_EMISSAO, "
                          "%6 DATA_ENTRADA,\n       %7 CLIENTE_FORNECEDOR, %8 VALOR_TOTAL, T.ID_NOTA_ENTRADA_DOCUMENTOS, %9 CODIGO_FORNECEDOR, "
                          "%10 CODIGO_ENTIDADE,\n       %11 DESCRICAO_FORNECEDOR, %12 DESCRICAO_NOTA, %13 ID_RECEBIMENTO_GADO, "
                          "T.ID_NOTA_FISCAL_PRODUTOR, T.SEQUENCIAL_NOTA_ENTRADA,\n       %14 SEQUENCIAL_NOTA_SAIDA, T.NOTA_ENTRADA_RELACIONADA, "
                          "T.NOTA_SAIDA_RELACIONADA, T.SEQUENCIAL_ROMANEIO, %15 VALOR_FRETE, %16 CHAVE_ACESSO,\n       %17 VALOR_RATEIO, "
                          "T.NP_MODELO_DOCUMENTO_FISCAL, T.NP_ID_PROPRIEDADE_RURAL, %18 DESC_PROPRIEDADE_RURAL, T.NP_ID_ENTIDADE, T.ID_CTE,\n"
                          "       T.TIPO TIPO_DOCUMENTO, T.NP_ESPECIE, T.NP_SERIE, T.NP_NUMERO_NOTA_FISCAL_PRODUTOR, T.NP_DATA_EMISSAO, T.NP_CHAVE_ACESSO")
        .arg(QString::fromUtf8(tipo), QString::fromLatin1(especie), QString::fromLatin1(serie), QString::fromLatin1(numero), QString::fromLatin1(emissao),
             QString::fromLatin1(entrada), QString::fromLatin1(nome), QString::fromLatin1(valor), QString::fromLatin1(cnpj))
        .arg(QString::fromLatin1(entidade), QString::fromUtf8(descFornecedor), QString::fromLatin1(descNota), QString::fromLatin1(recebimento),
             QString::fromLatin1(saida), QString::fromLatin1(frete), QString::fromLatin1(chave), QString::fromLatin1(rateio),
             QString::fromLatin1(descPropriedade));
}

// Typed nulls, because Oracle wants the same type of data in a column across all the branches of a
// union, and a column may be null in one branch and a number or text in another.
#define NULO_N "CAST(NULL AS NUMBER)"
#define NULO_T "CAST(NULL AS VARCHAR2(100))"

// Builds the grid's query from eight branches, one per way a row can point at its document. The
// tests on TIPO, on the relation columns and on the supplier decide which branch shows a row, so a
// new kind of row needs a branch here and an exclusion from the others.
QString sqlDocumentosRelacionados()
{
    // The freight of the purchase orders delivered on the invoices this invoice relates to.
    const char *freteOrdens = "NVL((SELECT SUM(OC.FRETE) FROM NOVRA_MAT.ORDEM_COMPRA OC WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
                              "          JOIN NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS D2 ON D2.NOTA_ENTRADA_RELACIONADA = OE.SEQUENCIAL_NOTA_ENTRADA\n"
                              "         WHERE D2.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND OE.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA\n"
                              "           AND OE.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA)), 0)";
    // An inner join on purpose: rows with no related incoming invoice drop out of the two branches
    // that use it. The access key is joined loosely instead, since an invoice may have no
    // electronic document.
    const QString entrada = QStringLiteral("  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = T.NOTA_ENTRADA_RELACIONADA\n");
    const QString nfeEntrada = QStringLiteral("  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n");
    // A producer invoice's issuer: the supplier of its entity (the first one, when several share it).
    const QString produtor = QStringLiteral(
        "  JOIN NOVRA_PEC.NOTA_FISCAL_PRODUTOR NP ON NP.ID_NOTA_FISCAL_PRODUTOR = T.ID_NOTA_FISCAL_PRODUTOR\n"
        "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = (SELECT MIN(F2.CODIGO_FORNECEDOR) FROM NOVRA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = NP.ID_ENTIDADE)\n");
    QStringList r;
    // Incoming invoices issued by a customer. The test for a null or zero supplier keeps an
    // invoice that has both codes out of this branch, so it is listed once, under its supplier.
    r << ramo(colunas("Entrada", "NE.ESPECIE", "NE.SERIE", "NE.NOTA_ENTRADA", "NE.DATA_EMISSAO", "NE.DATA_ENTRADA", "C.RAZAO_SOCIAL", "NE.VALOR_TOTAL",
                      "C.CGC", NULO_N, NULO_T, NULO_T, "T.ID_RECEBIMENTO_GADO", NULO_N, "0", "NF.CHAVE_ACESSO", "NVL(T.VALOR_RATEIO, 0)", NULO_T),
              entrada + QStringLiteral("  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n") + nfeEntrada,
              QStringLiteral(" AND NVL(NE.CODIGO_FORNECEDOR, 0) = 0") + kSemProdutor);
    // Incoming invoices issued by a supplier. The inner join on the supplier is what selects them,
    // so no further condition is needed besides the shared exclusion.
    r << ramo(colunas("Entrada", "NE.ESPECIE", "NE.SERIE", "NE.NOTA_ENTRADA", "NE.DATA_EMISSAO", "NE.DATA_ENTRADA", "F.RAZAO_SOCIAL", "NE.VALOR_TOTAL",
                      "F.CGC", NULO_N, NULO_T, NULO_T, "T.ID_RECEBIMENTO_GADO", NULO_N, freteOrdens, "NF.CHAVE_ACESSO", "NVL(T.VALOR_RATEIO, 0)", NULO_T),
              entrada + QStringLiteral("  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n") + nfeEntrada, kSemProdutor);
    // Outgoing invoices. They have no entry date, so the issue date fills both date columns, and
    // the freight is the one payable on the sales order. Customer, order and electronic document
    // are outer joins: a related invoice without them must still be listed.
    r << ramo(colunas("Saída", "NS.ESPECIE", "NS.SERIE", "NS.NOTA_SAIDA", "NS.DATA_EMISSAO", "NS.DATA_EMISSAO", "C.RAZAO_SOCIAL", "NS.VALOR_TOTAL",
                      NULO_T, NULO_N, NULO_T, NULO_T, "T.ID_RECEBIMENTO_GADO", "NS.SEQUENCIAL_NOTA_SAIDA", "NVL(P.VALOR_FRETE_PAGAR, 0)",
                      "NF.CHAVE_ACESSO", "0", NULO_T),
              QStringLiteral("  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.NOTA_SAIDA_RELACIONADA\n"
                             "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                             "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                             "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"),
              kSemProdutor);
    // Producer invoice of a cattle receipt: the first receipt of its purchase order, or the row's own.
    const char *descNota = "TO_CHAR(NP.NUMERO_NOTA_FISCAL_PRODUTOR) || ' - ' || NVL(TO_CHAR(NP.DATA_EMISSAO, 'DD/MM/YYYY'), ' ')";
    // Takes the rows that do not name a receipt. The MIN subquery keeps this to one line per row
    // even when the purchase order was received in several deliveries; a plain join would repeat
    // the row and inflate the footer sums.
    r << ramo(colunas("Recebimento", "NP.ESPECIE", "NP.SERIE", "NP.NUMERO_NOTA_FISCAL_PRODUTOR", "NP.DATA_EMISSAO", "NP.DATA_EMISSAO", "F.RAZAO_SOCIAL",
                      "NP.VALOR_TOTAL", "F.CGC", NULO_N, NULO_T, descNota, "RG.ID_RECEBIMENTO_GADO", NULO_N, "NVL(RG.VALOR_FRETE, 0)", "' '", "0", NULO_T),
              produtor
                  + QStringLiteral("  LEFT JOIN NOVRA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = (SELECT MIN(R2.ID_RECEBIMENTO_GADO) FROM NOVRA_PEC.RECEBIMENTO_GADO R2\n"
                                   "                                                              WHERE R2.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO)\n"),
              QStringLiteral(" AND T.ID_RECEBIMENTO_GADO IS NULL") + kSemProdutor);
    // The other half of the receipt rows, those that name their own receipt. The IS NULL and IS
    // NOT NULL tests of the two branches divide the rows between them, so they must be changed
    // together.
    r << ramo(colunas("Recebimento", "NP.ESPECIE", "NP.SERIE", "NP.NUMERO_NOTA_FISCAL_PRODUTOR", "NP.DATA_EMISSAO", "NP.DATA_EMISSAO", "F.RAZAO_SOCIAL",
                      "NP.VALOR_TOTAL", "F.CGC", NULO_N, NULO_T, descNota, "T.ID_RECEBIMENTO_GADO", NULO_N, "NVL(RG.VALOR_FRETE, 0)", "' '", "0", NULO_T),
              produtor + QStringLiteral("  LEFT JOIN NOVRA_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = T.ID_RECEBIMENTO_GADO\n"),
              QStringLiteral(" AND T.ID_RECEBIMENTO_GADO IS NOT NULL") + kSemProdutor);
    // What a supplier XML referenced and nothing in the database answered.
    r << ramo(colunas("Recebimento", "T.MODELO", "T.SERIE", "T.NUMERO_DOCUMENTO", "T.DATA_EMISSAO", "T.DATA_EMISSAO", NULO_T, "0", NULO_T, NULO_N,
                      "DECODE(T.MODELO, 'NFP', 'NFP não encontrada', 'nfe não encontrada')", NULO_T, "T.ID_RECEBIMENTO_GADO", NULO_N, "0",
                      "T.CHAVE_ACESSO", "0", NULO_T),
              QString(),
              QStringLiteral(" AND T.NOTA_ENTRADA_RELACIONADA IS NULL AND T.NOTA_SAIDA_RELACIONADA IS NULL AND T.ID_NOTA_FISCAL_PRODUTOR IS NULL")
                  + kSemProdutor);
    // Producer invoices typed by hand, whose data sits in the NP_ columns of the row itself. The
    // row stores no separate document total, so its apportioned value is shown in both value
    // columns. Kind 'I' is listed here too and gets the text 'Inconsistência'.
    r << ramo(colunas("Nota Fiscal Produtor", "T.NP_ESPECIE", "T.NP_SERIE", "T.NP_NUMERO_NOTA_FISCAL_PRODUTOR", "T.NP_DATA_EMISSAO", "T.NP_DATA_EMISSAO",
                      "E.NOME", "NVL(T.VALOR_RATEIO, 0)", "E.CNPJ_CPF", "E.CODIGO_ENTIDADE", NULO_T, NULO_T, "T.ID_RECEBIMENTO_GADO", NULO_N, "0",
                      "T.NP_CHAVE_ACESSO", "NVL(T.VALOR_RATEIO, 0)", "PR.DESCRICAO"),
              QStringLiteral("  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.NP_ID_ENTIDADE\n"
                             "  LEFT JOIN NOVRA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = T.NP_ID_PROPRIEDADE_RURAL\n"),
              QStringLiteral(" AND T.TIPO IN ('P', 'I')"));
    // CT-e rows show the issuer of the incoming invoice being edited, its supplier first and its
    // customer otherwise. The joins ask for codes above zero, so a zero code counts as no code.
    r << ramo(colunas("CT-e", "CT.ESPECIE", "TO_CHAR(CT.SERIE)", "CT.NUMERO_CTE", "CT.DATA_EMISSAO", "CT.DATA_EMISSAO",
                      "NVL(FN.RAZAO_SOCIAL, CN.RAZAO_SOCIAL)", "CT.VALOR_TOTAL", "NVL(FN.CGC, CN.CGC)", NULO_N, NULO_T, NULO_T,
                      "T.ID_RECEBIMENTO_GADO", NULO_N, "0", "CT.CHAVE_ACESSO", "NVL(T.VALOR_RATEIO, 0)", NULO_T),
              QStringLiteral("  JOIN NOVRA_FIS.CTE CT ON CT.ID_CTE = T.ID_CTE\n"
                             "  JOIN NOVRA_MAT.NOTA_ENTRADA NI ON NI.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
                             "  LEFT JOIN NOVRA_MAT.FORNECEDOR FN ON FN.CODIGO_FORNECEDOR = NI.CODIGO_FORNECEDOR AND NI.CODIGO_FORNECEDOR > 0\n"
                             "  LEFT JOIN NOVRA_FIN.CLIENTE CN ON CN.CODIGO_CLIENTE = NI.CODIGO_CLIENTE AND NI.CODIGO_CLIENTE > 0\n"),
              QStringLiteral(" AND T.TIPO = 'C'"));
    // Column 9 is ID_NOTA_ENTRADA_DOCUMENTOS, so rows come out by their key. A position is used
    // because the order applies to the union as a whole; inserting a column before the ninth in
    // colunas would change the sort.
    return r.join(QStringLiteral("UNION ALL\n")) + QStringLiteral(" ORDER BY 9");
}

#undef NULO_N
#undef NULO_T

// The editor now open, or null when there is none. EditorDocumentos sets and clears the global
// behind it, and the rules below must work in both cases.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo *editor() { return F_Nota_entrada_Detalhe_Documento_Referenciados_Novo; }

// The editor's tab: the one it shows, else the invoice's kind's.
bool abaEntrada(const QString &tipo)
{
    // The page on show wins over the invoice's kind while an editor is open, so a rule follows
    // what the user is filling in. For the kinds 'RG', 'NP' and 'CT' with no editor, this and
    // abaSaida are both false.
    if (auto *e = editor())
        return e->pc_Notas->ActivePage() == e->ts_nota_entrada;
    return tipo == QLatin1String("NE");
}

bool abaSaida(const QString &tipo)
{
    if (auto *e = editor())
        return e->pc_Notas->ActivePage() == e->ts_nota_saida;
    return tipo == QLatin1String("NS");
}

// Trimmed, so a field holding just blanks counts as not filled in when the rules test for an empty
// text.
QString texto(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); }

}  // namespace

// ---- building --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::montaDocumentosRelacionados()
{
    // The codes are what the invoice stores in TIPO_DOCUMENTOS_RELACIONADOS and what the
    // comparisons in this code expect; the descriptions are for the list. ORDEM fixes the order in
    // which they are offered.
    Q_TipoDocRelacionados = NovaQuery(this, QStringLiteral("Q_TipoDocRelacionados"),
                                      QStringLiteral("SELECT 1 ORDEM, 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL\n"
                                                     "UNION ALL SELECT 2, 'NS', 'Nota Saída' FROM DUAL\n"
                                                     "UNION ALL SELECT 3, 'RG', 'Recebimento de Gado' FROM DUAL\n"
                                                     "UNION ALL SELECT 4, 'NP', 'Nota Fiscal Produtor' FROM DUAL\n"
                                                     "UNION ALL SELECT 5, 'CT', 'CT-e' FROM DUAL ORDER BY 1"));
    // A union of joins cannot be updated by itself, which is why the dataset gets its own
    // statements below for insert and update.
    q_DocumentosRelacionados = NovaQuery(this, QStringLiteral("q_DocumentosRelacionados"), sqlDocumentosRelacionados());
    UPD_DocumentosRelacionados = new TUpdateSQL(this);
    UPD_DocumentosRelacionados->setObjectName(QStringLiteral("UPD_DocumentosRelacionados"));
    // NULLIF turns the 0 that the saving rules write for "no relation" into a null. The grid's
    // query depends on it, because its branches test the relation columns with IS NULL and join on
    // them.
    UPD_DocumentosRelacionados->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,\n"
                       "  NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, TIPO, VALOR_RATEIO,\n"
                       "  SEQUENCIAL_ROMANEIO, ID_CTE, NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_SERIE, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_DATA_EMISSAO,\n"
                       "  NP_CHAVE_ACESSO, NP_ID_ENTIDADE, NP_ID_PROPRIEDADE_RURAL)\n"
                       "VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, NULLIF(:NOTA_ENTRADA_RELACIONADA, 0), NULLIF(:NOTA_SAIDA_RELACIONADA, 0),\n"
                       "  :ID_NOTA_FISCAL_PRODUTOR, :ID_RECEBIMENTO_GADO, :TIPO, :VALOR_RATEIO, :SEQUENCIAL_ROMANEIO, :ID_CTE,\n"
                       "  :NP_MODELO_DOCUMENTO_FISCAL, :NP_ESPECIE, :NP_SERIE, :NP_NUMERO_NOTA_FISCAL_PRODUTOR, :NP_DATA_EMISSAO, :NP_CHAVE_ACESSO,\n"
                       "  :NP_ID_ENTIDADE, :NP_ID_PROPRIEDADE_RURAL)"));
    // TIPO is left out on purpose: on a row read from the database that field holds the display
    // text, such as 'Entrada', and writing it would destroy the stored code. The row is found by
    // the OLD_ value of its key, the one it was read with.
    UPD_DocumentosRelacionados->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
                       "  NOTA_ENTRADA_RELACIONADA = NULLIF(:NOTA_ENTRADA_RELACIONADA, 0), NOTA_SAIDA_RELACIONADA = NULLIF(:NOTA_SAIDA_RELACIONADA, 0),\n"
                       "  ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO, VALOR_RATEIO = :VALOR_RATEIO,\n"
                       "  SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, ID_CTE = :ID_CTE, NP_MODELO_DOCUMENTO_FISCAL = :NP_MODELO_DOCUMENTO_FISCAL,\n"
                       "  NP_ESPECIE = :NP_ESPECIE, NP_SERIE = :NP_SERIE, NP_NUMERO_NOTA_FISCAL_PRODUTOR = :NP_NUMERO_NOTA_FISCAL_PRODUTOR,\n"
                       "  NP_DATA_EMISSAO = :NP_DATA_EMISSAO, NP_CHAVE_ACESSO = :NP_CHAVE_ACESSO, NP_ID_ENTIDADE = :NP_ID_ENTIDADE,\n"
                       "  NP_ID_PROPRIEDADE_RURAL = :NP_ID_PROPRIEDADE_RURAL\n"
                       " WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    // Posting a row keeps it in memory until the updates are applied, so BeforePost runs its
    // checks before the insert or update reaches the database. Queries made in those checks
    // therefore see the stored rows, not the one being posted.
    q_DocumentosRelacionados->SetCachedUpdates(true);
    q_DocumentosRelacionados->SetUpdateObject(UPD_DocumentosRelacionados);
    // The three handlers follow a row's life: formats once the columns exist, defaults when a row
    // is added, and the rules before it is posted. They must be set before the query is first
    // opened.
    q_DocumentosRelacionados->AfterOpen = [this](TDataSet *ds) { q_DocumentosRelacionadosAfterOpen(ds); };
    q_DocumentosRelacionados->AfterInsert = [this](TDataSet *ds) { q_DocumentosRelacionadosAfterInsert(ds); };
    q_DocumentosRelacionados->BeforePost = [this](TDataSet *ds) { q_DocumentosRelacionadosBeforePost(ds); };
    ds_DocumentosRelacionados = new TDataSource(this);
    ds_DocumentosRelacionados->setObjectName(QStringLiteral("ds_DocumentosRelacionados"));
    ds_DocumentosRelacionados->SetDataSet(q_DocumentosRelacionados);
    // Used by insereNotasRomaneio to write one row per outgoing invoice of a load list. It goes
    // straight to the table, past the dataset and its BeforePost, so it takes the key from the
    // sequence and sets kind 'S' itself.
    Q_InsereNotasRomaneioRef = NovaQuery(this, QStringLiteral("Q_InsereNotasRomaneioRef"),
                                         QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,\n"
                                                        "  NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO)\n"
                                                        "VALUES (NOVRA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, NULL, :NOTA_SAIDA_RELACIONADA, 'S',\n"
                                                        "  :SEQUENCIAL_ROMANEIO)"));

    // The tab: the kind and the manual apportionment above, the grid with its buttons below.
    auto *v = new QVBoxLayout(tsDocumentosRelacionados);
    auto *topo = new TPanel(tsDocumentosRelacionados);
    topo->setObjectName(QStringLiteral("pnDocumentosRelacionados"));
    auto *h = new QHBoxLayout(topo);
    h->setContentsMargins(2, 2, 2, 2);
    h->addWidget(new TLabel(topo, QStringLiteral("Tipo")));
    // Bound to a field of the invoice, not of the grid's rows: one kind holds for all the related
    // documents. It stores CODIGO and shows DESCRICAO; its data source is given later by
    // ligaDocumentosRelacionados.
    dbcomboTipo = new TDBLookupComboBox(topo);
    dbcomboTipo->setObjectName(QStringLiteral("dbcomboTipo"));
    dbcomboTipo->SetDataField(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    auto *fonteTipos = new TDataSource(this);
    fonteTipos->SetDataSet(Q_TipoDocRelacionados);
    dbcomboTipo->ListSource = fonteTipos;
    dbcomboTipo->KeyField = QStringLiteral("CODIGO");
    dbcomboTipo->ListField = QStringLiteral("DESCRICAO");
    dbcomboTipo->setMinimumWidth(180);
    // Runs when the list closes, so that the columns and the apportionment box adapt to the kind
    // just chosen.
    dbcomboTipo->OnCloseUp = [this](QObject *s, int) { dbcomboTipoCloseUp(s); };
    h->addWidget(dbcomboTipo);
    // Also a field of the invoice. The click handler deals just with the column; the value itself
    // travels through the data binding.
    checkRateioManual = new TDBCheckBox(topo, QStringLiteral("Rateio Manual"));
    checkRateioManual->setObjectName(QStringLiteral("checkRateioManual"));
    checkRateioManual->SetDataField(QStringLiteral("RATEIO_MANUAL"));
    checkRateioManual->OnClick = [this](QObject *s) { checkRateioManualClick(s); };
    h->addWidget(checkRateioManual);
    h->addStretch(1);
    b_addDocumentosRelacionados = new TSpeedButton(topo, QStringLiteral("Adiciona"));
    b_addDocumentosRelacionados->setObjectName(QStringLiteral("b_addDocumentosRelacionados"));
    b_addDocumentosRelacionados->setToolTip(QStringLiteral("Adiciona registro "));
    B_modificaRef = new TSpeedButton(topo, QStringLiteral("Modifica"));
    B_modificaRef->setObjectName(QStringLiteral("B_modificaRef"));
    B_modificaRef->setToolTip(QStringLiteral("Modifica registro "));
    b_delDocumentosRelacionados = new TSpeedButton(topo, QStringLiteral("Exclui"));
    b_delDocumentosRelacionados->setObjectName(QStringLiteral("b_delDocumentosRelacionados"));
    b_delDocumentosRelacionados->setToolTip(QStringLiteral("Exclui registro "));
    for (TSpeedButton *b : {b_addDocumentosRelacionados, B_modificaRef, b_delDocumentosRelacionados})
        h->addWidget(b);
    b_addDocumentosRelacionados->OnClick = [this](QObject *s) { b_addDocumentosRelacionadosClick(s); };
    B_modificaRef->OnClick = [this](QObject *s) { B_modificaRefClick(s); };
    b_delDocumentosRelacionados->OnClick = [this](QObject *s) { b_delDocumentosRelacionadosClick(s); };
    v->addWidget(topo);

    grd_DocRelacionados = new TcxGrid(tsDocumentosRelacionados);
    grd_DocRelacionados->setObjectName(QStringLiteral("grd_DocRelacionados"));
    view_DocRelacionados = grd_DocRelacionados->AddView();
    view_DocRelacionados->setObjectName(QStringLiteral("view_DocRelacionados"));
    // Rows are changed through the editor and the delete button, so that the rules and the new
    // reading of the grid are not bypassed by typing in a cell.
    view_DocRelacionados->ReadOnly = true;
    const std::pair<const char *, const char *> cols[] = {
        {"VALOR_RATEIO", "Rateio"},           {"ESPECIE", "Espécie"},
        {"SERIE", "Série"},                   {"NUMERO_DOCUMENTO", "Documento"},
        {"DATA_ENTRADA", "Data Entrada"},     {"DATA_EMISSAO", "Data Emissão"},
        {"CLIENTE_FORNECEDOR", "Cliente/Fornecedor"}, {"VALOR_TOTAL", "Valor Documento"},
        {"VALOR_FRETE", "Valor Frete"},       {"SEQUENCIAL_ROMANEIO", "Romaneio"},
    };
    for (const auto &c : cols) {
        TcxGridDBColumn &col = view_DocRelacionados->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 90);
        // The footers add up the money columns. The format has a second section for negative sums,
        // which keeps the minus sign apart from the digits.
        if (col.FieldName == QLatin1String("VALOR_RATEIO") || col.FieldName == QLatin1String("VALOR_TOTAL") || col.FieldName == QLatin1String("VALOR_FRETE")) {
            col.FooterKind = TcxSummaryKind::skSum;
            col.FooterFormat = QStringLiteral(" ,0.00;- ,0.00");
        }
    }
    view_DocRelacionados->Columns[size_t(view_DocRelacionados->ColumnIndex(QStringLiteral("CLIENTE_FORNECEDOR")))].Width = 240;
    view_DocRelacionados->ColumnsChanged();
    view_DocRelacionados->SetDataSource(ds_DocumentosRelacionados);
    // Goes through the button, so that a double click obeys the same enabled state as the button
    // when the tab is locked. The menu entries below do the same.
    view_DocRelacionados->OnDblClick = [this](QObject *) {
        if (B_modificaRef->isEnabled())
            B_modificaRef->Click();
    };
    PopupDocRelacionados = new TPopupMenu(view_DocRelacionados);
    PopupDocRelacionados->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *) {
        if (b_addDocumentosRelacionados->isEnabled())
            b_addDocumentosRelacionados->Click();
    };
    PopupDocRelacionados->Add(QStringLiteral("Modifica"), QStringLiteral("Alt+Return"))->OnClick = [this](QObject *) {
        if (B_modificaRef->isEnabled())
            B_modificaRef->Click();
    };
    PopupDocRelacionados->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) {
        if (b_delDocumentosRelacionados->isEnabled())
            b_delDocumentosRelacionados->Click();
    };
    // The view reports the click position and the menu is opened by hand. The position is relative
    // to the viewport, hence the mapping to screen coordinates before the popup.
    view_DocRelacionados->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_DocRelacionados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupDocRelacionados->popup(view_DocRelacionados->viewport()->mapToGlobal(p)); });
    // A shortcut works for the widgets its action belongs to, so the menu's actions are added to
    // the view as well. The context limits Ins, Alt+Return and Ctrl+Del to when the focus is in
    // the grid, so the keys stay free for the rest of the form.
    for (QAction *a : PopupDocRelacionados->actions()) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view_DocRelacionados->addAction(a);
    }
    v->addWidget(grd_DocRelacionados, 1);
}

// Ties the two invoice fields of the tab to the invoice's data source. The controls are created by
// montaDocumentosRelacionados, which must have run before.
void TF_Nota_Entrada_Detalhe_Novo::ligaDocumentosRelacionados(TDataSource *nota)
{
    dbcomboTipo->SetDataSource(nota);
    checkRateioManual->SetDataSource(nota);
}

// ---- state of the tab ------------------------------------------------------------------------

QString TF_Nota_Entrada_Detalhe_Novo::tipoDocumentosRelacionados() const
{
    // With no open invoice, or one whose kind was not filled in, the kind is 'NE'. Callers can
    // therefore compare the result without handling an empty text, and an invoice with no kind
    // behaves as one related to incoming invoices.
    if (!MainTable || !MainTable->Active())
        return QStringLiteral("NE");
    const QString t = MainTable->FieldByName(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"))->AsString().trimmed();
    return t.isEmpty() ? QStringLiteral("NE") : t;
}

// Sets formats on the fields, which can be looked up here because the query is open.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterOpen(TDataSet *ds)
{
    for (const char *c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
        campo(ds, c)->DisplayFormat = QStringLiteral("0.00");
    // Splits the 44 digits of an access key into groups of 2, 4, 14, 2, 3, 9, 9 and 1. The 0 after
    // the first semicolon keeps the separators out of the field's value; the cut of the key by
    // position in documentoRelacionadoAntesGravar relies on that.
    campo(ds, "CHAVE_ACESSO")->EditMask = QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
}

// Shows the apportionment column exactly while the box is ticked. ColumnsChanged must follow, as
// setting Visible just changes the column's description.
void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick(QObject *)
{
    const int i = view_DocRelacionados->ColumnIndex(QStringLiteral("VALOR_RATEIO"));
    view_DocRelacionados->Columns[size_t(i)].Visible = checkRateioManual->Checked();
    view_DocRelacionados->ColumnsChanged();
}

// Adapts the tab to the kind of the invoice. Manual apportionment belongs to 'NE', so any other
// kind hides the box, clears the flag and hides its column. It is also called by
// atualizaDocumentosRelacionados when the grid becomes empty, so it must give the same result when
// run again.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp(QObject *)
{
    TDataSet *n = MainTable;
    const QString tipo = tipoDocumentosRelacionados();
    const bool ne = tipo == QLatin1String("NE");
    checkRateioManual->setVisible(ne);
    checkRateioManual->setEnabled(ne);
    // The flag is written just while the invoice is being edited, since a field cannot be assigned
    // in browse state.
    if (!ne && n && editando(n)) {
        TField *manual = campo(n, "RATEIO_MANUAL");
        // A flag that is already 0 is left alone, so that merely closing the list does not assign
        // the field again. A null becomes 0.
        if (manual->IsNull() || manual->AsInteger() != 0)
            manual->SetAsInteger(0);
    }
    // The column is hidden here but not shown for 'NE'; showing it is up to the tick of the box.
    if (!ne) {
        const int i = view_DocRelacionados->ColumnIndex(QStringLiteral("VALOR_RATEIO"));
        view_DocRelacionados->Columns[size_t(i)].Visible = false;
    }
    // The freight column needs all of these: kind 'NS', an invoice marked as freight, and the
    // company parameter set to 1. The tests for open and non-empty come first in the chain, so
    // that no field is read from a closed or empty query.
    const bool frete = tipo == QLatin1String("NS") && n && n->Active() && campo(n, "EH_FRETE")->AsInteger() == 1 && Q_Parametros->Active()
                       && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    view_DocRelacionados->Columns[size_t(view_DocRelacionados->ColumnIndex(QStringLiteral("VALOR_FRETE")))].Visible = frete;
    view_DocRelacionados->ColumnsChanged();
}

// Brings the grid and the controls in line with the database after an add, a modification or a
// deletion. The rule it keeps is that the kind and the manual apportionment can be changed just
// while no document is related.
void TF_Nota_Entrada_Detalhe_Novo::atualizaDocumentosRelacionados()
{
    reabreNaNota(q_DocumentosRelacionados);
    const bool vazio = q_DocumentosRelacionados->IsEmpty();
    dbcomboTipo->setEnabled(vazio);
    checkRateioManual->setEnabled(vazio && checkRateioManual->isEnabled());
    // Once the last row is gone the kind may be chosen again, and the handler of the list works
    // out box and columns as after a choice. With rows present the box is frozen, because they
    // were accepted under its current value.
    if (vazio)
        dbcomboTipoCloseUp(dbcomboTipo);
    else
        checkRateioManual->setEnabled(false);
}

// Shows the tab for the invoice now open: rows, list of kinds, enabled controls and the
// apportionment column. Without an open invoice nothing is touched.
void TF_Nota_Entrada_Detalhe_Novo::exibeDocumentosRelacionados()
{
    TDataSet *n = MainTable;
    if (!n || !n->Active())
        return;
    reabreNaNota(q_DocumentosRelacionados);
    // Closed and opened so the list is loaded anew; reloadList must come after, as it fills the
    // combo from this query.
    Q_TipoDocRelacionados->Close();
    Q_TipoDocRelacionados->Open();
    dbcomboTipo->reloadList();
    // The same rule as in atualizaDocumentosRelacionados: an invoice with related documents keeps
    // its kind.
    if (!q_DocumentosRelacionados->IsEmpty()) {
        dbcomboTipo->setEnabled(false);
        checkRateioManual->setEnabled(false);
    } else {
        const bool ne = tipoDocumentosRelacionados() == QLatin1String("NE");
        dbcomboTipo->setEnabled(true);
        checkRateioManual->setVisible(ne);
        checkRateioManual->setEnabled(ne);
    }
    const int i = view_DocRelacionados->ColumnIndex(QStringLiteral("VALOR_RATEIO"));
    // Taken from the invoice's field and not from the box, so it is right even if the box has not
    // been refreshed yet.
    view_DocRelacionados->Columns[size_t(i)].Visible = campo(n, "RATEIO_MANUAL")->AsInteger() != 0;
    view_DocRelacionados->ColumnsChanged();
    const QString s = situacao();
    // Must stay last. In situations 'F' and 'C' the whole tab is disabled, and the lines above may
    // just have enabled the list and the box.
    if (s == QLatin1String("F") || s == QLatin1String("C"))
        HabilitaControles(tsDocumentosRelacionados, false);
}

// Prepares the tab when it is entered. What is already open is not read again, which makes it
// cheaper than exibeDocumentosRelacionados. It reads the invoice's fields without testing for one,
// so an invoice must be loaded.
void TF_Nota_Entrada_Detalhe_Novo::entraDocumentosRelacionados()
{
    TDataSet *n = MainTable;
    // The parameters belong to the invoice's company, so the code is bound before opening. They
    // must be open before the freight test further down.
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(n, "CODIGO_EMPRESA")->Value());
        Q_Parametros->Open();
    }
    if (!q_DocumentosRelacionados->Active())
        reabreNaNota(q_DocumentosRelacionados);
    if (!q_DocumentosRelacionados->IsEmpty()) {
        dbcomboTipo->setEnabled(false);
        checkRateioManual->setEnabled(false);
    }
    // The same condition as in dbcomboTipoCloseUp, here without the tests for open queries because
    // the steps above have opened them. A change to one must be made to the other.
    const bool frete = tipoDocumentosRelacionados() == QLatin1String("NS") && campo(n, "EH_FRETE")->AsInteger() == 1 && !Q_Parametros->IsEmpty()
                       && Q_Parametros->FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    const bool ct = tipoDocumentosRelacionados() == QLatin1String("CT");
    auto mostra = [this](const char *c, bool on) {
        view_DocRelacionados->Columns[size_t(view_DocRelacionados->ColumnIndex(QString::fromLatin1(c)))].Visible = on;
    };
    mostra("VALOR_FRETE", frete);
    // The two date columns take turns: a CT-e has just an issue date, so that one is shown for
    // 'CT', and the entry date for the other kinds.
    mostra("DATA_EMISSAO", ct);
    mostra("DATA_ENTRADA", !ct);
    view_DocRelacionados->ColumnsChanged();
    const QString s = situacao();
    // Again the last step, so that nothing done while entering the tab leaves it usable in these
    // situations.
    if (s == QLatin1String("F") || s == QLatin1String("C"))
        HabilitaControles(tsDocumentosRelacionados, false);
}

// ---- add, modify, delete ---------------------------------------------------------------------

namespace {

// One editor per add or modify, released however the operation ends.
struct EditorDocumentos {
    // Creates the editor and publishes it in the global before linking the rows, so that handlers
    // fired from then on find it through editor(). The object must live until the operation is
    // over.
    explicit EditorDocumentos(TF_Nota_Entrada_Detalhe_Novo *d)
    {
        e.reset(CreateForm<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(d));
        F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = e.get();
        e->LigaDocumentos(d->ds_DocumentosRelacionados);
    }
    // The global is cleared first; the form in e is destroyed after this body has run. In that
    // order editor() cannot return a form that is already gone.
    ~EditorDocumentos() { F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr; }
    std::unique_ptr<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo> e;
};

// The grid read again when the editor's operation ends, however it ends (a destructor: never throws).
struct AtualizaAoFechar {
    // Borrowed, not owned: the detail form must outlive this object, which holds because it is a
    // local of one of the form's own methods.
    TF_Nota_Entrada_Detalhe_Novo *d;
    ~AtualizaAoFechar()
    {
        // This may run while an Abort from the editor is on its way out, and a second exception
        // leaving a destructor then would end the program. A failed reading is swallowed for that
        // reason.
        try {
            d->atualizaDocumentosRelacionados();
        } catch (...) {
        }
    }
};

}  // namespace

// Adds a document. The invoice is saved first because the rules query the database by its number
// and the pending value is computed from its stored total.
void TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick(QObject *)
{
    // Menu, shortcut and code can reach this handler without a real click, so the enabled state is
    // tested here as well.
    if (!b_addDocumentosRelacionados->isEnabled())
        return;
    // The note exists in the database before anything is related to it.
    if (editando(MainTable))
        gravaEMantemEdicao();
    {
        EditorDocumentos ed(this);
        TQuery *q = q_DocumentosRelacionados;
        // Declared after the editor and so destroyed before it: the grid is read again while the
        // editor still exists, whether the record was stored, cancelled or refused.
        const AtualizaAoFechar atualiza{this};
        ed.e->NovoRegistro(q);
    }
}

// Modifies the selected document. The steps are: refuse rows that cannot be corrected, remember
// the key, save the invoice, find the row again, then open the editor on it.
void TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick(QObject *)
{
    TQuery *q = q_DocumentosRelacionados;
    if (!B_modificaRef->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    // TIPO is compared as display text, since that is what the union puts there for code 'I'. The
    // refusal applies while an existing invoice is being edited; the user is told to delete the
    // row and enter it anew.
    if (campo(q, "TIPO")->AsString() == QStringLiteral("Inconsistência") && MainTable->State() == TDataSetState::dsEdit) {
        MessageBox(QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema após a "
                                  "importação!Por favor, exclua e lance-o novamente!"),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        return;
    }
    // Taken before the save, because afterwards the grid may stand on another row or be closed.
    const QVariant chave = campo(q, "ID_NOTA_ENTRADA_DOCUMENTOS")->Value();
    gravaEMantemEdicao();
    // The save may have read the grid again: the same row is modified.
    if (!q->Active() || campo(q, "ID_NOTA_ENTRADA_DOCUMENTOS")->Value() != chave) {
        // A closed query is opened again before the search; when it is open but on another row,
        // moving the cursor is enough.
        if (!q->Active())
            reabreNaNota(q);
        q->Locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), chave);
    }
    EditorDocumentos ed(this);
    // As in the add: the grid is read again before the editor goes, even when AlteraRegistro ends
    // with an exception.
    const AtualizaAoFechar atualiza{this};
    ed.e->AlteraRegistro(q);
}

// Deletes the selected document after asking. The row is removed from the table at once by its
// key, outside the cached updates.
void TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick(QObject *)
{
    TQuery *q = q_DocumentosRelacionados;
    if (!b_delDocumentosRelacionados->isEnabled() || !q->Active() || q->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Confirma exclusão do registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Deletes by the row's own key, so other rows that came from the same load list stay.
    auto d = NovaConsulta(QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID"));
    d->ParamByName(QStringLiteral("ID"))->SetValue(campo(q, "ID_NOTA_ENTRADA_DOCUMENTOS")->Value());
    d->ExecSQL();
    // The dataset does not know of the direct delete. Reading it again removes the line and, if it
    // was the last, frees the choice of the kind.
    atualizaDocumentosRelacionados();
}

// ---- new rows and the saving rules -----------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Novo::retornaValorPendenteRel()
{
    // What is left of the invoice's value to apportion: the stored total less the shares already
    // stored. The outer join makes an invoice with no related document give its full total. For
    // example, 100.00 with shares of 33.33 and 33.33 leaves 33.34.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NE.VALOR_TOTAL - SUM(NVL(T.VALOR_RATEIO, 0)) VALOR_RATEIO\n"
                                         "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
                                         "  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS T ON T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                                         " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                         " GROUP BY NE.VALOR_TOTAL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
    // A missing invoice or a null total leaves nothing to suggest, so the result is 0.
    if (q->IsEmpty() || q->Fields(0)->IsNull())
        return 0;
    // Rounded to cents to drop floating-point residue: 33.339999 becomes 3334 cents and so 33.34.
    // When the shares already reach or pass the total, the result is 0 and not a negative share.
    const qint64 pendente = centavos(q->Fields(0)->AsFloat());
    return pendente <= 0 ? 0 : double(pendente) / 100.0;
}

// Fills a new row with what the invoice already says, before the user sees it in the editor. These
// are suggestions; the rules in documentoRelacionadoAntesGravar decide later.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterInsert(TDataSet *ds)
{
    TDataSet *n = MainTable;
    // The key is drawn now and not by the insert statement, because validaValorRateioDocRel needs
    // it before the row is stored, to tell this row from the others.
    campo(ds, "ID_NOTA_ENTRADA_DOCUMENTOS")->SetAsFloat(ProximoSequencial(QStringLiteral("novra_mat.sq_nota_entrada_documentos")));
    // Suggests the whole remaining value, so a single document, or the last of several, needs no
    // typing. A suggestion of 0 will be refused on post until the user enters a share.
    if (campo(n, "RATEIO_MANUAL")->AsInteger() == 1)
        campo(ds, "VALOR_RATEIO")->SetAsFloat(retornaValorPendenteRel());
    if (tipoDocumentosRelacionados() == QLatin1String("NP")) {
        campo(ds, "ESPECIE")->SetAsString(QStringLiteral("NFP"));
        // Producer and rural property are suggested together or not at all. A property makes sense
        // just with its owner, and the pair is checked on post.
        if (campo(n, "CODIGO_FORNECEDOR")->IsNull() || campo(n, "ID_PROPRIEDADE_RURAL")->IsNull()) {
            for (const char *c : {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
                campo(ds, c)->Clear();
        } else {
            campo(ds, "CODIGO_ENTIDADE")->SetValue(campo(n, "CODIGO_FORNECEDOR")->Value());
            campo(ds, "CLIENTE_FORNECEDOR")->SetValue(campo(n, "RAZAO_SOCIAL_FORNECEDOR")->Value());
            campo(ds, "NP_ID_PROPRIEDADE_RURAL")->SetValue(campo(n, "ID_PROPRIEDADE_RURAL")->Value());
            campo(ds, "DESC_PROPRIEDADE_RURAL")->SetValue(campo(n, "DESC_PROPRIEDADE_RURAL")->Value());
        }
        campo(ds, "DATA_EMISSAO")->SetValue(campo(n, "DATA_EMISSAO")->Value());
        // Marks the row as typed by hand. While a row is being inserted, colunasProdutor reads
        // this field to decide whether to keep the NP_ columns, so without it the typed data would
        // be cleared.
        campo(ds, "TIPO")->SetAsString(QStringLiteral("P"));
        campo(ds, "NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
    }
}

// Finds the invoice that the typed number, series and kind stand for and returns its sequential,
// or -1 after telling the user why not. It refuses when nothing is found, when several match, when
// the invoice is the one being edited, and when it is cancelled or denied.
double TF_Nota_Entrada_Detalhe_Novo::sequencial_nota(TTipo_Nota tipo)
{
    TDataSet *d = q_DocumentosRelacionados;
    const QString numeroTexto = campo(d, "NUMERO_DOCUMENTO")->AsString().trimmed();
    bool numerico = false;
    // The number field is text. If it is not a number, a null is bound further down, which equals
    // nothing, so the user gets the "not found" message instead of a conversion error from the
    // database.
    const double numero = numeroTexto.toDouble(&numerico);
    std::unique_ptr<TQuery> q;
    if (tipo == tn_Entrada) {
        const QString cgc = campo(d, "CODIGO_FORNECEDOR")->AsString().trimmed();
        // The invoice may belong to a customer or to a supplier, so both are searched. UNION,
        // unlike UNION ALL, merges an invoice found on both sides into one line, which keeps
        // QUANTIDADE from reporting it as two. Series and kind must match exactly here.
        q = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #1754*/ X.SEQUENCIAL_NOTA_ENTRADA, X.SITUACAO, COUNT(X.SEQUENCIAL_NOTA_ENTRADA) OVER () QUANTIDADE FROM (\n"
            "SELECT T.SEQUENCIAL_NOTA_ENTRADA, T.SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA T JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
            " WHERE T.NOTA_ENTRADA = :NUMERO AND T.SERIE = :SERIE AND T.ESPECIE = :ESPECIE AND (C.CGC = :CGC OR :CGC = 'null')\n"
            "UNION\n"
            "SELECT T.SEQUENCIAL_NOTA_ENTRADA, T.SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA T JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
            " WHERE T.NOTA_ENTRADA = :NUMERO AND T.SERIE = :SERIE AND T.ESPECIE = :ESPECIE AND (F.CGC = :CGC OR :CGC = 'null')) X"));
        // The text 'null' stands for "any issuer". A marker is needed since Oracle treats an empty
        // text as null, and comparing with null would find nothing.
        q->ParamByName(QStringLiteral("CGC"))->SetAsString(cgc.isEmpty() ? QStringLiteral("null") : cgc);
    } else {
        // For outgoing invoices the load list, series and kind narrow the search just when they
        // are filled in; a blank is taken as "any". Number 120 alone is enough if it exists once,
        // otherwise the count sends the user to the search button.
        q = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_SAIDA, N.SITUACAO, COUNT(N.SEQUENCIAL_NOTA_SAIDA) OVER () QUANTIDADE FROM NOVRA_MAT.NOTA_SAIDA N\n"
            " WHERE N.NOTA_SAIDA = :NUMERO AND (N.SEQUENCIAL_ROMANEIO = :ROMANEIO OR NVL(:ROMANEIO, 0) = 0)\n"
            "   AND (N.SERIE = :SERIE OR NVL(:SERIE, '*') = '*') AND (N.ESPECIE = :ESPECIE OR NVL(:ESPECIE, '*') = '*')"));
        q->ParamByName(QStringLiteral("ROMANEIO"))->SetValue(campo(d, "SEQUENCIAL_ROMANEIO")->IsNull() ? QVariant() : QVariant(campo(d, "SEQUENCIAL_ROMANEIO")->AsFloat()));
    }
    q->ParamByName(QStringLiteral("NUMERO"))->SetValue(numerico ? QVariant(numero) : QVariant());
    q->ParamByName(QStringLiteral("SERIE"))->SetAsString(campo(d, "SERIE")->AsString().trimmed());
    q->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(campo(d, "ESPECIE")->AsString().trimmed());
    q->Open();
    const QString nome = tipo == tn_Entrada ? QStringLiteral("entrada") : QStringLiteral("saída");
    if (q->IsEmpty()) {
        informa(QStringLiteral("A nota de %1 informada não foi localizada. Por favor, verifique os dados!").arg(nome));
        return -1;
    }
    // COUNT OVER puts the number of matches on every line, so the first line is enough to know
    // that the data are ambiguous.
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 1) {
        informa(QStringLiteral("Existe mais de uma nota de %1 cadastrada com os parametros informados. ").arg(nome) + QLatin1Char('\n')
                + QStringLiteral("Por favor, localize a nota desejada pelo botão de pesquisa!"));
        return -1;
    }
    const double achada = q->Fields(0)->AsFloat();
    // Just an incoming invoice can be the one being edited; the sequentials of outgoing invoices
    // are a different numbering, so comparing them would mean nothing.
    if (tipo == tn_Entrada && achada == campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat()) {
        informa(QStringLiteral("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!"));
        return -1;
    }
    const QString s = q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // Tested last, on the single invoice found: 'C' and 'R' are the situations the message calls
    // cancelled or denied.
    if (s == QLatin1String("C") || s == QLatin1String("R")) {
        informa(QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!"));
        return -1;
    }
    return achada;
}

// True when the invoice is not yet related to this one. It looks in the stored rows, in the
// incoming or outgoing column according to the editor's page, and shows the message itself when it
// refuses.
bool TF_Nota_Entrada_Detalhe_Novo::verificaNotaRelacionada(const QVariant &nota)
{
    const bool entrada = abaEntrada(tipoDocumentosRelacionados());
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ 1 FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS T\n"
                                         " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.%1 = :NOTA")
                              .arg(entrada ? QStringLiteral("NOTA_ENTRADA_RELACIONADA") : QStringLiteral("NOTA_SAIDA_RELACIONADA")));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota.toDouble());
    q->Open();
    if (q->IsEmpty())
        return true;
    informa(QStringLiteral("Documento já relacionado!"));
    return false;
}

bool TF_Nota_Entrada_Detalhe_Novo::verificaRomaneioRelacionado(const QVariant &nota, const QVariant &romaneio)
{
    // A load list of a transshipment (TRANSBORDO_CARGA 1) belongs to the load list it was moved
    // onto: it, or a note carried on it, is related only when the invoice's category permits
    // relating such load lists. Every other load list may be related. The refusal stops the save
    // with no message of its own.
    std::unique_ptr<TQuery> q;
    // A given load list is looked up directly; when it is null or zero, the load list is reached
    // through the outgoing invoice instead. The caller passes one or the other.
    if (!romaneio.isNull() && romaneio.toDouble() != 0) {
        q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ R.TRANSBORDO_CARGA FROM NOVRA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
        q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    } else {
        q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ R.TRANSBORDO_CARGA FROM NOVRA_VEN.ROMANEIO R\n"
                                        "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                                        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA"));
        q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota.toDouble());
    }
    q->Open();
    // No line means that the invoice travels on no load list, or that the load list does not
    // exist, and this rule then has nothing to refuse.
    if (q->IsEmpty() || q->Fields(0)->AsInteger() != 1)
        return true;
    // Read from the category of the invoice being edited. A value that was not found or is null
    // converts to 0 and so counts as not permitted.
    const QVariant permite = BuscaValor(QStringLiteral("NOVRA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("PERMITE_RELACIONAR_ROMANEIO"),
                                        QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(), campo(MainTable, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    return permite.toInt() == 1;
}

// Stops the save when the shares of all related documents together exceed the invoice's value. It
// adds the row being posted to the stored others, as the row's new share is not in the database
// yet.
void TF_Nota_Entrada_Detalhe_Novo::validaValorRateioDocRel()
{
    TDataSet *d = q_DocumentosRelacionados;
    // The row itself is left out by its key; otherwise a modified row would count twice, with its
    // old and its new share.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ SUM(NVL(T.VALOR_RATEIO, 0)) VALOR_RATEIO FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS T\n"
                                         " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                         "   AND T.ID_NOTA_ENTRADA_DOCUMENTOS <> :ID_NOTA_ENTRADA_DOCUMENTOS"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->ParamByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->SetAsFloat(campo(d, "ID_NOTA_ENTRADA_DOCUMENTOS")->AsFloat());
    q->Open();
    // Each part is rounded to cents before adding. With an invoice of 1000.00 and 700.00 already
    // apportioned, a share of 300.00 gives 100000 against 100000 and passes, while 300.01 gives
    // 100001 and is refused.
    const qint64 total = centavos(q->Fields(0)->AsFloat()) + centavos(campo(d, "VALOR_RATEIO")->AsFloat());
    const qint64 valor = centavos(campo(MainTable, "VALOR_TOTAL")->AsFloat());
    if (valor < total)
        para(QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") + sys::floatToStr(double(total) / 100.0)
                 + QStringLiteral(" ultrapassou o valor da nota Fiscal R$ ") + sys::floatToStr(double(valor) / 100.0)
                 + QStringLiteral("! Por Favor Verifique!"),
             MB_ICONERROR);
}

// Relates all the invoices of a load list in one go. It inserts a row for each one that is still
// available and stops with a message if there is none.
void TF_Nota_Entrada_Detalhe_Novo::insereNotasRomaneio(const QVariant &romaneio)
{
    // Typing a master load list also brings the invoices of the lists that point to it; typing a
    // dependent one brings just its own. If list 50 has master 40, then 40 finds the invoices of
    // both and 50 those of 50. Cancelled or denied invoices and those already related to this
    // invoice are left out, so repeating the operation adds no duplicates.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_ROMANEIO, R.TRANSBORDO_CARGA, R.POSSUI_ROMANEIO_TRANSBORDO, R.SEQUENCIAL_ROMANEIO_MESTRE\n"
        "  FROM NOVRA_MAT.NOTA_SAIDA N\n"
        "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
        " WHERE (NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO OR N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)\n"
        "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "                      AND D.NOTA_SAIDA_RELACIONADA = N.SEQUENCIAL_NOTA_SAIDA)\n"
        " ORDER BY N.SEQUENCIAL_NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio.toDouble());
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
    if (q->IsEmpty())
        para(QStringLiteral("Não existem notas disponíveis para o romaneio informado!"));
    for (q->First(); !q->Eof(); q->Next()) {
        // A transshipment list that has a master is recorded under the master's number: an invoice
        // on list 50, moved onto 40, is stored with 40. In other cases the invoice's own list is
        // stored.
        const bool mestre = !q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"))->IsNull()
                            && q->FieldByName(QStringLiteral("TRANSBORDO_CARGA"))->AsInteger() == 1;
        Q_InsereNotasRomaneioRef->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
        Q_InsereNotasRomaneioRef->ParamByName(QStringLiteral("NOTA_SAIDA_RELACIONADA"))->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        Q_InsereNotasRomaneioRef->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetValue(q->FieldByName(mestre ? QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE") : QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
        // Written directly to the table, so the open grid does not show the rows until it is read
        // again, which AtualizaAoFechar does when the editor's operation ends.
        Q_InsereNotasRomaneioRef->ExecSQL();
    }
}

namespace {

// The typed producer invoice keeps the fields the editor shows in its own columns; a row of any
// other kind (a modified row by the kind it was stored with) keeps none.
void colunasProdutor(TDataSet *ds)
{
    // A new row has its code in TIPO, put there by AfterInsert or by the rules. In a row read from
    // the database TIPO came as display text, so the code is taken from TIPO_DOCUMENTO.
    const bool inserindo = ds->State() == TDataSetState::dsInsert;
    const QString tipo = campo(ds, inserindo ? "TIPO" : "TIPO_DOCUMENTO")->AsString();
    const std::pair<const char *, const char *> copias[] = {
        {"NP_ESPECIE", "ESPECIE"}, {"NP_SERIE", "SERIE"}, {"NP_DATA_EMISSAO", "DATA_EMISSAO"}, {"NP_CHAVE_ACESSO", "CHAVE_ACESSO"}};
    // Clearing matters beyond tidiness: the grid's query takes a row with a producer invoice
    // number for a typed one and would leave it out of the branch of its real kind.
    if (tipo != QLatin1String("P")) {
        for (const char *c : {"NP_ESPECIE", "NP_SERIE", "NP_NUMERO_NOTA_FISCAL_PRODUTOR", "NP_DATA_EMISSAO", "NP_CHAVE_ACESSO", "NP_MODELO_DOCUMENTO_FISCAL",
                              "NP_ID_ENTIDADE", "NP_ID_PROPRIEDADE_RURAL"})
            campo(ds, c)->Clear();
        return;
    }
    // The editor works on the display columns, but the insert and update statements write just the
    // NP_ ones. Without this copy the typed values would be lost on saving.
    for (const auto &c : copias)
        campo(ds, c.first)->SetValue(campo(ds, c.second)->Value());
    bool ok = false;
    // The display column is text and the stored one numeric, so the number is converted; a text
    // that is not a number is stored as null.
    const double numero = campo(ds, "NUMERO_DOCUMENTO")->AsString().trimmed().toDouble(&ok);
    campo(ds, "NP_NUMERO_NOTA_FISCAL_PRODUTOR")->SetValue(ok ? QVariant(numero) : QVariant());
}

}  // namespace

// The order matters: the rules come first because they may refuse the row and because they set
// TIPO, which colunasProdutor reads for a new row.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosBeforePost(TDataSet *ds)
{
    documentoRelacionadoAntesGravar(ds);
    colunasProdutor(ds);
}

// Checks a row and completes it before it is posted. It settles the relation for the page in use,
// then the manual apportionment, then, for kind 'NP', the typed producer invoice. Any refusal
// leaves by exception, so the row is not posted and the user can correct it.
void TF_Nota_Entrada_Detalhe_Novo::documentoRelacionadoAntesGravar(TDataSet *ds)
{
    TDataSet *n = MainTable;
    auto *ed = editor();
    const QString tipo = tipoDocumentosRelacionados();
    const bool inserindo = ds->State() == TDataSetState::dsInsert;
    // Ties the row to the invoice being edited, whatever the path taken below.
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value());

    if (abaEntrada(tipo)) {
        // Already filled in when the editor knows which invoice was chosen. If not, the typed
        // number has to be resolved, and having neither is refused.
        QVariant relacionada = ed ? ed->nota_entrada_relacionada : QVariant();
        const QString numero = texto(ds, "NUMERO_DOCUMENTO");
        if (numero.isEmpty() && relacionada.isNull())
            para(QStringLiteral("Operação não permitida! Uma nota de entrada deve ser informada!"));
        if (relacionada.isNull()) {
            const double s = sequencial_nota(tn_Entrada);
            // The reason has already been shown by sequencial_nota, so the post is stopped without
            // a second message.
            if (s == -1)
                Abort();
            relacionada = s;
            // Handed back to the editor, so that a further attempt to post uses the invoice
            // already found.
            if (ed)
                ed->nota_entrada_relacionada = s;
        }
        // Asked just for new rows: a modified row is itself stored with this relation and would be
        // reported as its own duplicate.
        if (inserindo && !verificaNotaRelacionada(relacionada))
            Abort();
        campo(ds, "TIPO")->SetAsString(QStringLiteral("E"));
        // A modified row keeps the invoice it was related to; changing its share or other data
        // does not move it to another one.
        if (inserindo)
            campo(ds, "NOTA_ENTRADA_RELACIONADA")->SetAsFloat(relacionada.toDouble());
        // The 0 means no relation and reaches the table as null through the NULLIF of the
        // statements.
        campo(ds, "NOTA_SAIDA_RELACIONADA")->SetAsFloat(0);
    } else if (abaSaida(tipo)) {
        const QString romaneio = texto(ds, "SEQUENCIAL_ROMANEIO");
        const QString numero = texto(ds, "NUMERO_DOCUMENTO");
        if (romaneio.isEmpty() && numero.isEmpty())
            para(QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"));
        // A load list without an invoice number stands for all of its invoices. With a number, the
        // list just helps to find that single invoice, in the other branch.
        if (!romaneio.isEmpty() && numero.isEmpty()) {
            bool ok = false;
            const double r = romaneio.toDouble(&ok);
            if (!verificaRomaneioRelacionado(ed ? ed->nota_saida_relacionada : QVariant(), ok ? QVariant(r) : QVariant()))
                Abort();
            insereNotasRomaneio(r);
            // The row carries only the load list; its notes are rows of their own now.
            if (ed)
                ed->SolicitaFechamento();
        } else {
            QVariant relacionada = ed ? ed->nota_saida_relacionada : QVariant();
            // As on the incoming page: the invoice chosen in the editor is used, and otherwise the
            // typed data are resolved and the result is given back to the editor.
            if (relacionada.isNull()) {
                const double s = sequencial_nota(tn_Saida);
                if (s == -1)
                    Abort();
                relacionada = s;
                if (ed)
                    ed->nota_saida_relacionada = s;
            }
            // The duplicate test comes first, as it has its own message. The load list goes in as
            // null so that the transshipment rule finds it through the invoice.
            if (!verificaNotaRelacionada(relacionada) || !verificaRomaneioRelacionado(relacionada, QVariant()))
                Abort();
            campo(ds, "TIPO")->SetAsString(QStringLiteral("S"));
            campo(ds, "NOTA_SAIDA_RELACIONADA")->SetAsFloat(relacionada.toDouble());
            campo(ds, "NOTA_ENTRADA_RELACIONADA")->SetAsFloat(0);
        }
    } else if (!campo(ds, "ID_NOTA_FISCAL_PRODUTOR")->IsNull() && campo(ds, "ID_NOTA_FISCAL_PRODUTOR")->AsFloat() != 0) {
        // Reached on neither invoice page when the row points to a producer invoice already in the
        // system: it becomes kind 'R' and both invoice relations are emptied. Rows of the
        // remaining kinds keep the TIPO they arrived with.
        campo(ds, "TIPO")->SetAsString(QStringLiteral("R"));
        campo(ds, "NOTA_ENTRADA_RELACIONADA")->SetAsFloat(0);
        campo(ds, "NOTA_SAIDA_RELACIONADA")->SetAsFloat(0);
    }

    const bool manual = campo(n, "RATEIO_MANUAL")->AsInteger() == 1;
    // Compared in cents, so a share that rounds to nothing counts as missing: 0.004 gives 0 cents
    // and is refused.
    if (manual && centavos(campo(ds, "VALOR_RATEIO")->AsFloat()) == 0)
        para(QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório preencher o "
                            "Valor de Rateio!"),
             MB_ICONERROR);
    // Runs after the test for zero, so the sum is checked just with a share that is really there.
    if (manual)
        validaValorRateioDocRel();

    // The rules from here on concern the typed producer invoice alone, so the other kinds finish
    // now.
    if (tipo != QLatin1String("NP")) {
        campo(ds, "NP_ID_PROPRIEDADE_RURAL")->Clear();
        campo(ds, "NP_MODELO_DOCUMENTO_FISCAL")->Clear();
        return;
    }

    // The typed producer invoice.
    {
        // The property must belong to the rancher given, which the join through the entity checks.
        // A blank code on either side is bound as null, matches nothing and is refused here as
        // well.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ P.ID_PROPRIEDADE_RURAL FROM ") + TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::PecuaristasFrom()
                              + QStringLiteral("  JOIN NOVRA_PEC.PROPRIEDADE_RURAL P ON P.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                               " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE AND P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"));
        q->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(campo(ds, "CODIGO_ENTIDADE")->IsNull() ? QVariant() : QVariant(campo(ds, "CODIGO_ENTIDADE")->AsFloat()));
        q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
            ->SetValue(campo(ds, "NP_ID_PROPRIEDADE_RURAL")->IsNull() ? QVariant() : QVariant(campo(ds, "NP_ID_PROPRIEDADE_RURAL")->AsFloat()));
        q->Open();
        if (q->IsEmpty()) {
            informa(QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! "));
            // The wrong property is removed from the row together with its description, so the
            // editor does not go on showing a pair that was refused.
            campo(ds, "NP_ID_PROPRIEDADE_RURAL")->Clear();
            campo(ds, "DESC_PROPRIEDADE_RURAL")->Clear();
            Abort();
        }
    }
    // A text of blanks counts as missing, just as a null does.
    auto vazio = [ds](const char *c) { return campo(ds, c)->IsNull() || campo(ds, c)->AsString().trimmed().isEmpty(); };
    // The order of the list is the order in which missing fields are reported; the first one found
    // stops the post.
    const std::pair<const char *, const char *> obrigatorios[] = {
        {"NP_MODELO_DOCUMENTO_FISCAL", "O modelo do documento fiscal deve ser informado ! "},
        {"ESPECIE", "A Espécie deve ser informada ! "},
        {"NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! "},
        {"SERIE", "A Série deve ser informada ! "},
        {"CODIGO_ENTIDADE", "O Pecuarista deve ser informado ! "},
        {"NP_ID_PROPRIEDADE_RURAL", "A Propriedade Rural deve ser informada ! "},
        {"DATA_EMISSAO", "A Data de Emissão deve ser informada ! "},
    };
    for (const auto &o : obrigatorios)
        if (vazio(o.first))
            para(QString::fromUtf8(o.second));
    // The access key is demanded and checked for kind 'NFe'; a producer invoice of another kind is
    // complete at this point.
    if (campo(ds, "ESPECIE")->AsString() != QLatin1String("NFe"))
        return;
    if (vazio("CHAVE_ACESSO"))
        para(QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! "));
    const QString chave = campo(ds, "CHAVE_ACESSO")->AsString().trimmed();
    // Fetches what the key must agree with: the state's code, reached from the property's postal
    // code through its city, and the issuer's document. The property's own CNPJ comes first, then
    // the rancher's CPF or CNPJ according to POSSUI_CNPJ, then the entity's. Outer joins keep the
    // line when part of the address is missing.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #1754*/ ES.CODIGO_ORGAO_SEFAZ,\n"
        "       NVL(P.CNPJ_PROPRIEDADE, NVL(DECODE(PEC.POSSUI_CNPJ, 0, PEC.CPF_CNPJ, PEC.CNPJ), NOVRA.SO_NUMERO(EN.CNPJ_CPF))) DOCUMENTO\n"
        "  FROM NOVRA_PEC.PROPRIEDADE_RURAL P\n"
        "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = P.CEP\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = CI.UF\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_PEC.PECUARISTA PEC ON PEC.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"));
    q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsFloat(campo(ds, "NP_ID_PROPRIEDADE_RURAL")->AsFloat());
    q->Open();
    const QString documento = q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString().trimmed();
    // The registered document may be stored with dots and dashes, while the key holds digits
    // alone, so the comparison uses the digits.
    QString digitos;
    for (QChar c : documento)
        if (c.isDigit())
            digitos += c;
    // In an access key the issuer's document follows 2 digits of state and 4 of year and month, so
    // it starts at index 6. A CPF such as 12345678901 must appear there as 00012345678901.
    const QString daChave = chave.mid(6, 14);
    // A CPF goes into the key's 14 places with leading zeros.
    if (daChave != digitos.rightJustified(14, QLatin1Char('0')))
        para(QStringLiteral("O CNPJ ") + daChave + QStringLiteral(" informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou Entidade ")
                 + documento + QStringLiteral(" !"),
             MB_ICONERROR);
    QString mensagem;
    // Checks the key against the state, issuer, issue date, series and number of the row. It runs
    // after the issuer comparison above, so a wrong document is reported with both numbers. The
    // result is the error text, and an empty one means that the key was accepted.
    const QString erro = ValidaChaveAcesso(chave, q->FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->AsInteger(), digitos,
                                           campo(ds, "DATA_EMISSAO")->AsDateTime(), 55, campo(ds, "SERIE")->AsString().toInt(),
                                           campo(ds, "NUMERO_DOCUMENTO")->AsString().toInt(), QString(), mensagem);
    if (!erro.isEmpty())
        para(erro, MB_ICONERROR);
}
