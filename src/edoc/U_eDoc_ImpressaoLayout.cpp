// Printing without NF-e: a company that prints its own invoices prints the ticked notes by the
// layout stored for each note's category, on the 18 × 18 cm pre-printed form, once the user has
// confirmed the number of the first form; a printed note becomes 'A'. The printing panel and its
// three groups are built here.
#include "edoc/U_eDoc.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "print/Report.h"
#include "print/ReportTemplate.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

namespace {

// Returns the query closed and without parameter values, so the caller sets those before opening
// it. The object belongs to dono, which deletes it as its Qt parent.
TQuery *consultaImpressao(QObject *dono, const QString &nome, const QString &sql)
{
    auto *q = new TQuery(dono);
    q->SetName(nome);
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

// One output column of the note query. The order of the table's rows is the column order of both
// halves of the union, which SQL matches by position and not by name.
struct Coluna {
    // Column alias under which a layout finds the value. It is also compared with the table's own
    // column names, so that a name is not selected twice.
    const char *nome;
    // SQL expression, written with the table aliases of the joins below. CNPJ_CPF_DEST, for
    // example, sets the last character apart: '800123456' comes out as '80012345-6', while a
    // single character stays as it is.
    const char *saida;    // outgoing note (tipo_documento 1)
    // Null means that the outgoing expression serves both halves. An expression is needed here
    // where the outgoing one reads NS or CP, because the incoming half does not join those
    // aliases.
    const char *entrada;  // incoming note (tipo_documento 0)
};

// The fields the stored layouts read: every column of the note and the computed ones, the same
// names in both halves of the union.
const Coluna kColunasNota[] = {
    {"ID_NOTA_FISCAL", "NF.ID_NOTA_FISCAL", nullptr},
    {"SITUACAO", "NF.SITUACAO", nullptr},
    {"FORMA_EMISSAO", "NF.FORMA_EMISSAO", nullptr},
    {"CODIGO_EMPRESA", "NF.CODIGO_EMPRESA", nullptr},
    {"NUMERO_DOCUMENTO", "NF.NUMERO_DOCUMENTO", nullptr},
    {"SERIE", "NF.SERIE", nullptr},
    {"ESPECIE", "NF.ESPECIE", nullptr},
    {"TIPO_DOCUMENTO", "NF.TIPO_DOCUMENTO", nullptr},
    {"ORIGEM", "NF.ORIGEM", nullptr},
    {"SEQUENCIAL_NOTA", "NF.SEQUENCIAL_NOTA", nullptr},
    {"CHAVE_ACESSO", "NF.CHAVE_ACESSO", nullptr},
    {"ID_ENTIDADE_DEST", "NF.ID_ENTIDADE_DEST", nullptr},
    {"NOME_DEST", "NF.NOME_DEST", nullptr},
    {"BAIRRO_DEST", "NF.BAIRRO_DEST", nullptr},
    {"UF_DEST", "NF.UF_DEST", nullptr},
    {"CEP_DEST", "NF.CEP_DEST", nullptr},
    {"TELEFONE_DEST", "NF.TELEFONE_DEST", nullptr},
    {"PAIS_DEST", "NF.PAIS_DEST", nullptr},
    {"INSCRICAO_ESTADUAL_DEST", "NF.INSCRICAO_ESTADUAL_DEST", nullptr},
    {"SEQUENCIAL_TRANSPORTADORA", "NF.SEQUENCIAL_TRANSPORTADORA", nullptr},
    {"MODALIDADE_FRETE", "NF.MODALIDADE_FRETE", nullptr},
    {"DATA_EMISSAO", "NF.DATA_EMISSAO", nullptr},
    {"DATA_SAIDA_ENTRADA", "NF.DATA_SAIDA_ENTRADA", nullptr},
    {"DATA_AUTORIZACAO", "NF.DATA_AUTORIZACAO", nullptr},
    {"DATA_CANCELAMENTO", "NF.DATA_CANCELAMENTO", nullptr},
    {"PROTOCOLO_AUTORIZACAO", "NF.PROTOCOLO_AUTORIZACAO", nullptr},
    {"JUSTIFICATIVA_CANCELAMENTO", "NF.JUSTIFICATIVA_CANCELAMENTO", nullptr},
    {"VALOR_TOTAL", "NF.VALOR_TOTAL", nullptr},
    {"VALOR_PRODUTOS", "NF.VALOR_PRODUTOS", nullptr},
    {"VALOR_DESCONTO", "NF.VALOR_DESCONTO", nullptr},
    {"QUANTIDADE_VOLUMES", "NF.QUANTIDADE_VOLUMES", nullptr},
    {"ESPECIE_VOLUMES", "NF.ESPECIE_VOLUMES", nullptr},
    {"INFORMACAO_COMPLEMENTAR", "NF.INFORMACAO_COMPLEMENTAR", nullptr},
    {"ID_MODELO_DOCUMENTO", "NF.ID_MODELO_DOCUMENTO", nullptr},
    {"SEL", "1", nullptr},
    {"CNPJ_CPF_DEST",
     "CASE WHEN LENGTH(NF.CNPJ_CPF_DEST) > 1 THEN SUBSTR(NF.CNPJ_CPF_DEST, 1, LENGTH(NF.CNPJ_CPF_DEST) - 1) || '-' || "
     "SUBSTR(NF.CNPJ_CPF_DEST, LENGTH(NF.CNPJ_CPF_DEST), 1) ELSE NF.CNPJ_CPF_DEST END",
     nullptr},
    {"MUNICIPIO_DEST", "NF.MUNICIPIO_DEST", nullptr},
    {"ENDERECO_DEST", "NF.LOGRADOURO_DEST || ', ' || NF.NUMERO_DEST", nullptr},
    {"TOTAL_PRODUTOS", "TO_CHAR(NF.VALOR_PRODUTOS, 'FM999999990D00')", nullptr},
    {"BASE_CALCULO_ICMS", "TO_CHAR(NF.BASE_ICMS, 'FM999999990D00')", nullptr},
    {"VALOR_ICMS", "TO_CHAR(NF.VALOR_ICMS, 'FM999999990D00')", nullptr},
    {"VALOR_FRETE", "TO_CHAR(NF.VALOR_FRETE, 'FM999999990D00')", nullptr},
    {"DESPESAS_ACESSORIAS", "TO_CHAR(NVL(NS.DESPESAS_ACESSORIAS, 0), 'FM999999990D00')", "TO_CHAR(0, 'FM999999990D00')"},
    {"VALOR_SEGURO", "TO_CHAR(NVL(P.VALOR_SEGURO, 0), 'FM999999990D00')", "TO_CHAR(0, 'FM999999990D00')"},
    {"TRANSP_BASE_ICMS_RETENCAO", "TO_CHAR(P.FRETE_BASE_ICMS_RETENCAO, 'FM999999990D00')", nullptr},
    {"TRANSP_VALOR_ICMS_RETENCAO", "TO_CHAR(P.FRETE_VALOR_ICMS_RETENCAO, 'FM999999990D00')", nullptr},
    {"TRANSP_ALIQUOTA_ICMS_RETENCAO", "TO_CHAR(P.FRETE_ALIQUOTA_ICMS_RETENCAO, 'FM990D00')", nullptr},
    {"PESO_BRUTO", "TO_CHAR(NF.PESO_BRUTO, 'FM999990D00')", nullptr},
    {"PESO_LIQUIDO", "TO_CHAR(NF.PESO_LIQUIDO, 'FM999990D00')", nullptr},
    {"CNPJ_EMIT", "V.EMIT_DOCUMENTO", nullptr},
    {"TIPO", "'Saída'", "'Entrada'"},
    {"SITUACAO_NOTA", "SUBSTR(NOVRA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100)", nullptr},
    {"MODO", "SUBSTR(NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100)", nullptr},
    {"PROTOCOLO", "NF.PROTOCOLO_AUTORIZACAO || ' - ' || TO_CHAR(NF.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS')", nullptr},
    {"PROTOCOLO_CANCELAMENTO", "NF.PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(NF.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS')", nullptr},
    {"ID_LAYOUT_NOTA_FISCAL", "CP.ID_LAYOUT_NOTA_FISCAL", "CNE.ID_LAYOUT_NOTA_FISCAL"},
    {"DESC_CATEGORIA", "CP.DESCRICAO", "CNE.DESCRICAO"},
    {"FORMA_PAGAMENTO", "NF.FORMA_PGTO_SEFAZ", nullptr},
    {"CONDICAO_VENDA", "CASE WHEN CPG.TIPO_CONDICAO = 0 THEN 'CONTADO' ELSE 'CREDITO' END", nullptr},
    {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CPG.SEQUENCIAL_CONDICAO_PAGAMENTO", nullptr},
    {"PRAZO",
     "(SELECT MAX(PC.QUANTIDADE_DIAS) FROM NOVRA_VEN.PARCELA_CONDICAO PC "
     "WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CPG.SEQUENCIAL_CONDICAO_PAGAMENTO)",
     nullptr},
    {"VALOR_TOTAL_EXTENSO", "NOVRA.EXTENSO_ESPANHOL(NF.VALOR_TOTAL, P.CODIGO_INDICE)", "NOVRA.EXTENSO_ESPANHOL(NF.VALOR_TOTAL, 1)"},
    {"VALOR_IVA_5",
     "(SELECT NVL(SUM(IT.VALOR_ICMS), 0) FROM NOVRA_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND IT.ALIQUOTA_ICMS = 5)", nullptr},
    {"VALOR_IVA_10",
     "(SELECT NVL(SUM(IT.VALOR_ICMS), 0) FROM NOVRA_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND IT.ALIQUOTA_ICMS = 10)", nullptr},
    {"VALOR_IVA",
     "(SELECT NVL(SUM(IT.VALOR_ICMS), 0) FROM NOVRA_NFE.ITEM_NOTA IT WHERE IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND IT.ALIQUOTA_ICMS IN (5, 10))",
     nullptr},
    {"DATA_SAIDA_ROMANEIO", "R.DATA_SAIDA", nullptr},
    {"DESC_MARCA_VEICULO", "MA.DESCRICAO", nullptr},
    {"RAZAO_SOCIAL_TRANSP", "T.RAZAO_SOCIAL", nullptr},
    {"CNPJ_TRANSP", "T.CGC", nullptr},
    {"NOME_MOTORISTA", "NVL(MOT.NOME, R.NOME_MOTORISTA)", nullptr},
    {"RG_MOTORISTA", "MOT.RG", nullptr},
    {"ENDERECO_MOTORISTA", "MOT.ENDERECO", nullptr},
    {"PONTO_PARTIDA", "E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.CIDADE", nullptr},
    {"PONTO_CHEGADA", "NF.LOGRADOURO_DEST || ', ' || NF.NUMERO_DEST || ' - ' || NF.MUNICIPIO_DEST", nullptr},
    {"RODAPE",
     "'EMBARQUE No.: ' || NS.SEQUENCIAL_ROMANEIO || ' Pedido: ' || NVL(P.NUMERO_PEDIDO, NS.SEQUENCIAL_PEDIDO) || ' NF: ' || NF.NUMERO_DOCUMENTO",
     "'EMBARQUE No.: ' || BO.SEQUENCIAL_ROMANEIO || ' Pedido: ' || NVL(P.NUMERO_PEDIDO, BO.SEQUENCIAL_PEDIDO) || ' NF: ' || NF.NUMERO_DOCUMENTO"},
    {"VALOR_TOTAL_EXTENSO_INGLES", "NOVRA.EXTENSO_INGLES(NF.VALOR_TOTAL, P.CODIGO_INDICE)", "NOVRA.EXTENSO_INGLES(NF.VALOR_TOTAL, 1)"},
    {"VALOR_LIQUIDO", "NF.VALOR_TOTAL - NVL(OV.VALOR_ADIANTAMENTO, 0)", nullptr},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "OV.NUMERO_REFERENCIA_FRIGORIFICO", nullptr},
    {"DESC_ORDEM_VENDA", "OV.DESCRICAO", nullptr},
    {"VALOR_ADIANTAMENTO", "OV.VALOR_ADIANTAMENTO", nullptr},
    {"NOME_NAVIO", "OV.NOME_NAVIO", nullptr},
    {"CODIGO_INCOTERMS", "OV.CODIGO_INCOTERMS", nullptr},
    {"DESC_INCOTERMS", "INC.DESCRICAO", nullptr},
    {"NUMERO_CONTAINER", "CT.NUMERO_CONTAINER", nullptr},
    {"NUMERO_INVOICE", "INV.NUMERO_INVOICE", nullptr},
    {"OBSERVACOES_CORPO", "NS.OBSERVACOES_CORPO", "NULL"},
    {"NATUREZA_OPERACAO", "SUBSTR(NF.NATUREZA_OPERACAO, 1, 4)", nullptr},
    {"CODIGO_NATUREZA_OPERACAO", "SUBSTR(NF.NATUREZA_OPERACAO, 1, 4)", nullptr},
    {"DESC_NATUREZA_OPERACAO", "SUBSTR(NF.NATUREZA_OPERACAO, 5)", nullptr},
    {"HORA_EMISSAO", "TO_CHAR(SYSDATE, 'HH24:MI:SS')", nullptr},
    {"XENDER_TRANS", "T.ENDERECO", nullptr},
    {"XMUN_TRANS", "T.CIDADE", nullptr},
    {"UF_TRANS", "T.UF", nullptr},
    {"IE_TRANS", "T.INSCRICAO_ESTADUAL", nullptr},
    {"CPF_CNPJ_TRANS", "V.TRANSP_DOCUMENTO", nullptr},
    {"ENTRADA", "CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN 'X' END", nullptr},
    {"SAIDA", "CASE WHEN NF.TIPO_DOCUMENTO = 1 THEN 'X' END", nullptr},
};

// The joins shared by both halves: the view, the company, the carrier, and the order with its
// payment condition, load list, vehicle, driver and export data (`P` is the note's order).
const char *kJuncoesPedido =
    "  LEFT JOIN NOVRA_NFE.VW_NFE2 V ON V.ID_NOTA = NF.ID_NOTA_FISCAL\n"
    "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN NOVRA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
    "  LEFT JOIN NOVRA_FRO.MODELO MO ON MO.CODIGO_MODELO = EQ.CODIGO_MODELO\n"
    "  LEFT JOIN NOVRA_FRO.MARCA MA ON MA.CODIGO_MARCA = MO.CODIGO_MARCA\n"
    "  LEFT JOIN NOVRA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
    "  LEFT JOIN NOVRA_VEN.CONTAINER CT ON CT.ID_CONTAINER =\n"
    "            (SELECT MIN(C2.ID_CONTAINER) FROM NOVRA_VEN.CONTAINER C2 WHERE C2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "  LEFT JOIN NOVRA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE\n"
    "  LEFT JOIN NOVRA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA\n"
    "  LEFT JOIN NOVRA_VEN.INCOTERMS INC ON INC.CODIGO_INCOTERMS = OV.CODIGO_INCOTERMS\n";

// Builds one half of the union from the column table, the extra note columns in demais, the joins
// and the filter on the document type. Both halves must be given the same demais in the same
// order, or the union's columns no longer line up.
QString selecaoNota(bool saida, const QStringList &demais)
{
    QStringList colunas;
    // The incoming expression is taken only for an incoming note that has one. With saida false,
    // TIPO gives "'Entrada' TIPO", whereas SERIE has no second expression and gives "NF.SERIE
    // SERIE". The expressions are read as UTF-8 because of literals such as 'Saída'.
    for (const Coluna &c : kColunasNota)
        colunas << QStringLiteral("%1 %2").arg(QString::fromUtf8(!saida && c.entrada ? c.entrada : c.saida), QString::fromLatin1(c.nome));
    // The extra columns go after the computed ones and need no alias, since they keep the name
    // they have in the table.
    for (const QString &c : demais)
        colunas << QStringLiteral("NF.%1").arg(c);
    QString sql = (saida ? QStringLiteral("SELECT /*PRG#4231*/ ") : QStringLiteral("SELECT ")) + colunas.join(QStringLiteral(",\n       "))
                  + QStringLiteral("\n  FROM NOVRA_NFE.NOTA_FISCAL NF\n");
    // Each half reaches the order P by its own road: an outgoing note through NOTA_SAIDA, an
    // incoming one through the return record BO. The inner join drops a note without its
    // NOTA_SAIDA or NOTA_ENTRADA row. The left joins keep a note that has no order, leaving the
    // order's fields null.
    if (saida)
        sql += QStringLiteral(
            "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
            "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
            "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)\n");
    else
        sql += QStringLiteral(
            "  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
            "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
            "  LEFT JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = NE.ID_BOLETIM_OCORRENCIA_DEV\n"
            "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = BO.SEQUENCIAL_PEDIDO\n");
    // These joins refer to NF and P, so they can only follow the part above that introduces both
    // aliases.
    sql += QString::fromLatin1(kJuncoesPedido);
    // The type filter makes the halves exclude each other, so a note cannot come back from both.
    // The line break ending the outgoing half is needed: without it the parameter name would run
    // into the UNION ALL that follows.
    sql += saida ? QStringLiteral(" WHERE NF.TIPO_DOCUMENTO = 1 AND NF.ID_NOTA_FISCAL = :id_nota_fiscal\n")
                 : QStringLiteral(" WHERE NF.TIPO_DOCUMENTO = 0 AND NF.ID_NOTA_FISCAL = :id_nota_fiscal");
    return sql;
}

// The note row's columns that no computed field of the same name replaces.
QString sqlNotaFiscal(const QStringList &colunasNota = {})
{
    // Names are compared without regard to case. A table column VALOR_ICMS is dropped because the
    // formatted VALOR_ICMS already stands in the column table; a column not listed there is added
    // in upper case. With an empty list the statement holds just the listed columns.
    QStringList demais;
    for (const QString &c : colunasNota) {
        bool computada = false;
        for (const Coluna &k : kColunasNota)
            computada = computada || c.compare(QLatin1String(k.nome), Qt::CaseInsensitive) == 0;
        if (!computada)
            demais << c.toUpper();
    }
    // The outgoing half comes first and gives the union its column names. Both halves use the same
    // parameter name, id_nota_fiscal.
    return selecaoNota(true, demais) + QStringLiteral("UNION ALL\n") + selecaoNota(false, demais);
}

// The items with the shipped product (goods) or the service item; KG items count units as the
// quantity and the item quantity as the weight.
QString sqlItemNota()
{
    // An item in KG with I.QUANTIDADE 250.5 and 10 shipped units gives QUANTIDADE 10, PESO 250.5
    // and a DESC_ITEM that starts with "10 UNID." and ends with "250,50 KG.". For another unit the
    // two swap: 40 with a shipped quantity of 12 gives QUANTIDADE 40 and PESO 12. The SUM ... OVER
    // () columns repeat the note's totals on each item row. A null tax rate counts as exempt, and
    // a rate other than 0, 5 or 10 enters none of the three bases.
    return QStringLiteral(
        "SELECT /*PRG#4231*/ X.*,\n"
        "       TO_CHAR(X.QUANTIDADE) || ' UNID. ' || X.DESCRICAO || ' ' ||\n"
        "       REPLACE(TO_CHAR(TRUNC(X.PESO, 2), 'FM999999990.00'), '.', ',') || ' KG.' DESC_ITEM,\n"
        "       SUM(X.BASE_IVA_ISENTAS) OVER () TOTAL_IVA_ISENTAS, SUM(X.BASE_IVA_5) OVER () TOTAL_IVA_5,\n"
        "       SUM(X.BASE_IVA_10) OVER () TOTAL_IVA_10,\n"
        "       SUM(X.QUANTIDADE) OVER () QUANTIDADE_TOTAL, SUM(X.PESO) OVER () PESO_TOTAL\n"
        "  FROM (SELECT I.ID_ITEM_NOTA, I.NUMERO_ITEM, I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE UNIDADE_MEDIDA,\n"
        "               CASE WHEN I.UNIDADE = 'KG' THEN NVL(ISP.QUANTIDADE, INS.QUANTIDADE) ELSE I.QUANTIDADE END QUANTIDADE,\n"
        "               CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE NVL(ISP.QUANTIDADE, INS.QUANTIDADE) END PESO,\n"
        "               I.QUANTIDADE QUANTIDADECOMERCIAL,\n"
        "               TO_CHAR(I.VALOR_UNITARIO, 'FM999990D00') VALOR_UNITARIO,\n"
        "               CASE WHEN NVL(I.ALIQUOTA_ICMS, 0) = 0 THEN I.VALOR_TOTAL ELSE 0 END BASE_IVA_ISENTAS,\n"
        "               CASE WHEN I.ALIQUOTA_ICMS = 5 THEN I.VALOR_TOTAL ELSE 0 END BASE_IVA_5,\n"
        "               CASE WHEN I.ALIQUOTA_ICMS = 10 THEN I.VALOR_TOTAL ELSE 0 END BASE_IVA_10,\n"
        "               TO_CHAR(I.VALOR_TOTAL, 'FM999990D00000') TOTAL_ITEM, TO_CHAR(I.VALOR_TOTAL, 'FM999990D00000') VALOR_TOTAL_ITEM,\n"
        "               I.NCM CLASSIFICACAO_FISCAL, LPAD(I.CST_ICMS, 3, '0') SITUACAO_TRIBUTARIA\n"
        "          FROM NOVRA_NFE.ITEM_NOTA I\n"
        "          LEFT JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO\n"
        "          LEFT JOIN NOVRA_MAT.ITEM_NOTA_SERVICO INS ON INS.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
        "         WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal) X\n"
        " ORDER BY X.NUMERO_ITEM");
}

// Object names of the data sources made for each note. removerPipelinesNota deletes by this list,
// so a name added in criarPipelinesNota must be added here too, or its data sources pile up on the
// form from note to note.
const char *kPipelines[] = {"DS_NotaFiscal", "DS_ItemNota", "RBpp_NotaFiscal", "RBpp_ItemNota"};

}  // namespace

// Creates the buttons and the three queries that the other printing methods use without a null
// check, so it has to run before any of them.
void TF_eDoc::criaPainelImpressao()
{
    // The cast gives null when the panel has no layout yet; the new layout then attaches itself to
    // the panel through its constructor.
    auto *l = qobject_cast<QBoxLayout *>(pnlImpressao->layout());
    if (!l)
        l = new QVBoxLayout(pnlImpressao);
    // Each group gets its own horizontal layout here, which the button helper below relies on when
    // it calls g->layout().
    auto grupo = [&](const char *nome, const QString &titulo) {
        auto *g = new TGroupBox(pnlImpressao, titulo);
        g->setObjectName(QString::fromLatin1(nome));
        new QHBoxLayout(g);
        l->addWidget(g);
        return g;
    };
    auto botao = [](TGroupBox *g, const char *nome, const QString &texto) {
        auto *b = new TButton(g, texto);
        b->setObjectName(QString::fromLatin1(nome));
        g->layout()->addWidget(b);
        return b;
    };
    TGroupBox *operacoes = grupo("GroupOperacoesImpressao", QStringLiteral("Operações"));
    btnImprimeNota = botao(operacoes, "btnImprimeNota", QStringLiteral("Imprime"));
    TGroupBox *cancelamento = grupo("GroupCancelamentoImpressao", QStringLiteral("Cancelamento"));
    BtnCancelaIntegral = botao(cancelamento, "BtnCancelaIntegral", QStringLiteral("Integral"));
    btnCancelaFormulario = botao(cancelamento, "BtnCancelaFormulario", QStringLiteral("Formulário"));
    TGroupBox *extras = grupo("GroupExtrasImpressao", QStringLiteral("Extras"));
    btnComprovantePy = botao(extras, "btnComprovantePy", QStringLiteral("Comprovante"));
    btnDocumentosPy = botao(extras, "btnDocumentosPy", QStringLiteral("Documentos"));
    // The stretch takes the space left over after the groups, so they keep their size when the
    // panel grows.
    l->addStretch(1);

    btnImprimeNota->OnClick = [this](QObject *s) { btnImprimeNotaClick(s); };
    BtnCancelaIntegral->OnClick = [this](QObject *s) { BtnCancelaIntegralClick(s); };
    btnCancelaFormulario->OnClick = [this](QObject *s) { BtnCancelaFormularioClick(s); };
    btnDocumentosPy->OnClick = [this](QObject *s) { btnDocumentosClick(s); };
    btnComprovantePy->OnClick = [this](QObject *s) { btnComprovanteClick(s); };

    // The statement starts with the listed columns alone. criarPipelinesNota replaces it on first
    // use, once it has read the table's column names, so building the panel runs no query.
    Q_NotaFiscal = consultaImpressao(this, QStringLiteral("Q_NotaFiscal"), sqlNotaFiscal());
    // Ties the items to the note: moving in Q_NotaFiscal reloads Q_ItemNota for the current row.
    Q_NotaFiscal->AfterScroll = [this](TDataSet *d) { Q_NotaFiscalAfterScroll(d); };
    Q_ItemNota = consultaImpressao(this, QStringLiteral("Q_ItemNota"), sqlItemNota());
    ppQ_Reports = consultaImpressao(this, QStringLiteral("ppQ_Reports"),
                                    QStringLiteral("SELECT /*PRG#4231*/ L.* FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL L\n"
                                                   " WHERE L.ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"));
}

void TF_eDoc::btnImprimeNotaClick(QObject *) { imprimirNotasLayout(selecionarNFe()); }

// Shows a warning for each condition that fails and returns false if one did. An empty selection
// does not end the checks, so the status query still runs after that warning, while too many notes
// return at once.
bool TF_eDoc::verificaSelecaoImpressao()
{
    bool resultado = true;
    // A closed selection query counts as nothing selected.
    const int selecionadas = Q_NFeSelecionada->Active() ? Q_NFeSelecionada->RecordCount() : 0;
    if (selecionadas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        resultado = false;
    }
    // 50 notes still pass; 51 are refused.
    if (selecionadas >= 51) {
        MessageBox(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"), Caption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Looks for notes that are not in status 'D' among the ids held in CLAUSULA_IN under key 1.
    // NVL turns a null status into a blank so that it counts as different; a plain comparison with
    // null would be unknown and let the note through. As printing sets 'A', a note already printed
    // is refused here as well.
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4231*/ NF.NUMERO_DOCUMENTO FROM NOVRA_NFE.NOTA_FISCAL NF\n"
                                 " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                 "   AND NVL(NF.SITUACAO, ' ') <> 'D'"));
    q.Open();
    if (!q.IsEmpty()) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"), Caption(), MB_OK | MB_ICONWARNING);
        resultado = false;
    }
    return resultado;
}

// Loads the preference only while its query is closed, so later calls reuse the open row. Without
// a preference row the result is empty, and CriaNovoReport then leaves the report's printer
// untouched.
QString TF_eDoc::impressoraNotasLayout()
{
    // The printer stored in the user's printing preference (the workspace's preference query).
    if (!Q_UsuarioPreferencias->Active())
        carregarPreferenciasImpressao();
    return Q_UsuarioPreferencias->IsEmpty() ? QString() : Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->AsString().trimmed();
}

void TF_eDoc::AtribuiPropriedadesImpressora()
{
    // The form goes on the printer the notes print on.
    std::unique_ptr<TF_LayoutNotaFiscal> layout(new TF_LayoutNotaFiscal(this));
    // Uses the same source for the printer name as CriaNovoReport, so that the custom form and the
    // report are meant for the same printer.
    layout->PrinterName = impressoraNotasLayout();
    layout->SetCustomForm(QStringLiteral("Custom"), 18, 18);
}

// Each note gets a fresh report, so nothing loaded for the previous one carries over. Pointers to
// the old CurrentReport are invalid after this call; deleting a null one on the first call does
// nothing.
void TF_eDoc::CriaNovoReport()
{
    delete CurrentReport;
    CurrentReport = new TCustomReport(this);
    CurrentReport->AllowPrintToFile = true;
    const QString impressora = impressoraNotasLayout();
    if (!impressora.isEmpty())
        CurrentReport->PrinterName = impressora;
}

void TF_eDoc::removerPipelinesNota()
{
    // A name that is not found gives null, and deleting null does nothing, so this also works
    // before the first note. The search covers direct children only, which is where
    // criarPipelinesNota puts the data sources.
    for (const char *nome : kPipelines)
        delete findChild<TDataSource *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly);
}

// Loads one note with its items and publishes both under the names the layouts use.
// removerPipelinesNota must run first; otherwise two children share a name and findChild may
// return the older one.
void TF_eDoc::criarPipelinesNota(double id_nota_fiscal)
{
    // Closed first because the statement text and the parameter change below.
    Q_NotaFiscal->Close();
    // The layouts read every column of the note row: the statement takes them as the table has them.
    if (!Q_NotaFiscal->property("colunasDaNota").toBool()) {
        TQuery colunas(this);
        colunas.SetDatabaseName(QStringLiteral("Data_Base"));
        // The condition is never true, so the query brings the column names and no rows.
        colunas.SQL.SetText(QStringLiteral("SELECT * FROM NOVRA_NFE.NOTA_FISCAL WHERE 1 = 0"));
        colunas.Open();
        QStringList nomes;
        for (int i = 0; i < colunas.FieldCount(); ++i)
            nomes << colunas.Fields(i)->FieldName();
        Q_NotaFiscal->SQL.SetText(sqlNotaFiscal(nomes));
        // The mark is set only after the new statement is in place. If reading the columns throws,
        // the next call tries again; once it is set, later notes skip this step.
        Q_NotaFiscal->setProperty("colunasDaNota", true);
    }
    Q_NotaFiscal->ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(id_nota_fiscal);
    Q_NotaFiscal->Open();
    // Called directly so that the items belong to this note before the data sources are attached,
    // whether or not opening fired the scroll event. A second run merely reloads the same items.
    Q_NotaFiscalAfterScroll(Q_NotaFiscal);
    // The layout finds its data by the pipelines' names.
    auto fonte = [this](const char *nome, TDataSet *dados) {
        // The form is the parent, which is what the direct-children searches in
        // removerPipelinesNota and imprimirNotasLayout depend on.
        auto *ds = new TDataSource(this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->SetDataSet(dados);
    };
    // Both prefixes point to the same dataset, so a DS_ name and its RBpp_ counterpart show the
    // same current row.
    fonte("DS_NotaFiscal", Q_NotaFiscal);
    fonte("RBpp_NotaFiscal", Q_NotaFiscal);
    fonte("DS_ItemNota", Q_ItemNota);
    fonte("RBpp_ItemNota", Q_ItemNota);
}

// Takes the id from Q_NotaFiscal and ignores its argument, which is why it can serve both as the
// event handler and as a direct call.
void TF_eDoc::Q_NotaFiscalAfterScroll(TDataSet *)
{
    Q_ItemNota->Close();
    // With no note row the parameter becomes null. An equality test with null matches nothing, so
    // the item query opens empty and does not keep the previous note's items.
    Q_ItemNota->ParamByName(QStringLiteral("id_nota_fiscal"))
        ->SetValue(Q_NotaFiscal->IsEmpty() ? QVariant() : Q_NotaFiscal->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    Q_ItemNota->Open();
}

// Records one note as printed, at once and for good: the block commits by itself, so an error on a
// later note does not undo it.
void TF_eDoc::setarSituacaoNFeImpressa(double id_nota_fiscal)
{
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("BEGIN UPDATE novra_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = :id_nota_fiscal; COMMIT; END;"));
        q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetValue(id_nota_fiscal);
        q.ExecSQL();
        // The data module may be absent. When its database has a transaction open, that is
        // committed too, along with whatever else the transaction holds, so this should not be
        // called in the middle of work that may need a rollback.
        TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr;
        if (db && db->InTransaction())
            db->Commit();
    } catch (const EAbort &) {
        // EAbort goes on unchanged, so that callers can still recognise it; it would lose its type
        // in the handler below, which wraps other errors in a new message.
        throw;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar a situação da Nota para Impressa! \r") + QString::fromUtf8(e.what()));
    }
}

// Prints the selection note by note: it checks the notes, prepares the form, confirms the first
// number, and then for each note builds a report, loads the data and the layout, prints, and
// stores the new status. Refusing the check or the number ends it before anything is printed.
void TF_eDoc::imprimirNotasLayout(TQuery *selecao)
{
    // Calls remarcarNotas on every way out, be it a refusal, a cancelled dialog, a missing layout,
    // an exception or the normal end. Being declared first, it is destroyed last, after the number
    // dialog and the wait cursor are gone.
    struct Remarca {
        TF_eDoc *f;
        TQuery *selecao;
        ~Remarca() { f->remarcarNotas(selecao); }
    } remarca{this, selecao};
    if (!verificaSelecaoImpressao())
        return;
    AtribuiPropriedadesImpressora();
    // Goes to the first note because the dialog is given that note's number, the one belonging to
    // the first form in the printer.
    selecao->First();
    std::unique_ptr<TF_eDocValidaNumeroNota> numero(CreateForm<TF_eDocValidaNumeroNota>(this));
    numero->v_numero_nota = selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat();
    // Any result other than mrOk, such as closing the window, ends the run with no status changed.
    if (numero->ShowModal() != mrOk)
        return;
    // Created after the dialog has closed, so the wait cursor covers only the printing.
    const TWaitCursor espera;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const double id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        // These three calls depend on their order: a new report, then the old data sources
        // removed, then the new ones created under the same names.
        CriaNovoReport();
        removerPipelinesNota();
        criarPipelinesNota(id);
        // A note that the union does not return, for example one without its NOTA_SAIDA row, gives
        // a null layout and ends in the message below.
        const QVariant layout = Q_NotaFiscal->IsEmpty() ? QVariant() : Q_NotaFiscal->FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->Value();
        ppQ_Reports->Close();
        ppQ_Reports->ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->SetValue(layout);
        ppQ_Reports->Open();
        // A category naming a layout row that is gone, or one without a layout, has none either.
        if (layout.isNull() || layout.toDouble() <= 0 || ppQ_Reports->IsEmpty() || ppQ_Reports->FieldByName(QStringLiteral("LAYOUT"))->IsNull()) {
            // The category name is read only when there is a note row; otherwise the message goes
            // out with that part empty.
            const QString categoria = Q_NotaFiscal->IsEmpty() ? QString() : Q_NotaFiscal->FieldByName(QStringLiteral("DESC_CATEGORIA"))->AsString();
            MessageBox(QStringLiteral("Layout não cadastrado na Categoria ") + categoria + QStringLiteral("! Por favor, verifique!"), Caption(),
                       MB_OK | MB_ICONERROR);
            // Ends the whole run, not just this note. With three notes selected and no layout for
            // the second, the first is already printed and has status 'A', while the second and
            // third stay as they were.
            return;
        }
        // The template receives the two RBpp_ names, each mapped to its dataset. A data source
        // that is not found is left out of the map.
        rpt::Pipelines pipelines;
        for (const char *nome : {"RBpp_NotaFiscal", "RBpp_ItemNota"})
            if (auto *ds = findChild<TDataSource *>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly))
                pipelines.insert(QString::fromLatin1(nome), ds->DataSet());
        CurrentReport->ReportTitle = ppQ_Reports->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        rpt::loadTemplate(CurrentReport, ppQ_Reports->FieldByName(QStringLiteral("LAYOUT"))->Value().toByteArray(), pipelines);
        // Set after the template is loaded, so these values hold whatever the template brought.
        // With the dialog off, a run of several notes does not stop to ask about the printer for
        // each one.
        CurrentReport->AllowPrintToFile = true;
        CurrentReport->DeviceType = QStringLiteral("Printer");
        CurrentReport->ShowPrintDialog = false;
        CurrentReport->Print();
        // Comes after Print, so a note whose printing throws keeps status 'D' and still passes
        // verificaSelecaoImpressao on the next attempt.
        setarSituacaoNFeImpressa(id);
    }
}
