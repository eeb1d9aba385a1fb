// Manual shipping in the billing workspace: the Expedição tab calls up an approved order and takes
// its shipped quantities; the Romaneio tab builds a new or an open load list from shipped orders
// and saves it, with its transport data, in one transaction.
#include "billing/U_Faturamento.h"

#include "db/DatabaseError.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// This text in edtRomaneio is what tells a new load list from a stored one. The methods below
// compare with it and otherwise read the field as a number, so the text may only be changed here.
const QString kNovo = QStringLiteral("Novo");

// The ordered weight and quantity of an item: the unit "U" is counted in units, the others in kilos.
const QString kQtdePedida = QStringLiteral(
    "CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE ELSE IP.QUANTIDADE / NULLIF(PR.PESO_LIQUIDO, 0) END");
// With a net weight of 2.5 kg, an item of 10 units weighs 25 kg, and an item of 10 kilos counts as
// 4 units in the expression above. A net weight of 0 turns that count into null instead of a
// division error. Both texts expect the aliases IP and PR in the query they are put into.
const QString kPesoPedido = QStringLiteral(
    "CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) ELSE IP.QUANTIDADE END");

// The two counts let the search see whether each item of the order is shipped, which the EXPEDIDO
// flag of the order alone does not tell. The outer joins keep an order that has no category or
// representative.
QString sqlPedido()
{
    return QStringLiteral(
        "SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.DATA_EMISSAO, P.SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "       CP.DESCRICAO DESC_CATEGORIA, P.CODIGO_CLIENTE,\n"
        "       SUBSTR(NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,\n"
        "       P.CODIGO_REPRESENTANTE, R.NOME NOME_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO, P.EXPEDIDO,\n"
        "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
        "       (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO\n"
        "  FROM NOVRA_VEN.PEDIDO P\n"
        "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// A shipped quantity or weight of null or 0 is replaced by the ordered one, so the user starts
// from the order and types only the differences. The ordered values come a second time in columns
// of their own for comparison. No items come back unless the order is in state "A" and the item
// has loading mode "B".
QString sqlItemPedido()
{
    return QStringLiteral(
               "SELECT /*PRG# 4405*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,\n"
               "       IP.EXPEDIDO,\n"
               "       CASE WHEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) = 0 THEN %1 ELSE IP.QUANTIDADE_EXPEDIDO END QUANTIDADE_EXPEDIDO,\n"
               "       CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) = 0 THEN %2 ELSE IP.QUANTIDADE_PESO END QUANTIDADE_PESO,\n"
               "       IP.QUANTIDADE_PESO_BRUTO, IP.QUANTIDADE_FATURAR, IP.TIPO_UNIDADE_MEDIDA UNIDADE, IP.VALOR_UNITARIO,\n"
               "       IP.NUMERO_LOTE_PRODUTO, %1 QUANTIDADE_UND_PEDIDO, %2 QUANTIDADE_PESO_PEDIDO,\n"
               "       CP.TOLERANCIA, CP.BLOQUEIO_POR_LIMITE, CP.VENDA_EXPORTACAO_INDIRETA\n"
               "  FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
               "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
               "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A'\n"
               " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO")
        .arg(kQtdePedida, kPesoPedido);
}

// The columns an order of the shipped-orders list and of the load list being built shows.
QString colunasPedido(const QString &peso)
{
    // The value of an item depends on how it is sold. Sold in units with a product kept in KG, it
    // is weight times price; sold in units otherwise, count times price; sold in kilos, weight
    // times price. Shipped figures win over ordered ones when they are not 0, and each item is
    // rounded to cents before the sum. With nothing shipped yet, 10 units of 2.5 kg at 4.00 give
    // 25 x 4.00 = 100.00.
    return QStringLiteral(
               "0 SELECIONA, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, %1 PESO_TOTAL_PEDIDO,\n"
               "       (SELECT SUM(ROUND(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
               "                              THEN NVL(NULLIF(IP.QUANTIDADE_PESO, 0), %2) * IP.VALOR_UNITARIO\n"
               "                              WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'\n"
               "                              THEN NVL(NULLIF(IP.QUANTIDADE_EXPEDIDO, 0), IP.QUANTIDADE) * IP.VALOR_UNITARIO\n"
               "                              ELSE NVL(NULLIF(IP.QUANTIDADE_PESO, 0), IP.QUANTIDADE) * IP.VALOR_UNITARIO END, 2))\n"
               "          FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               "         WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TOTAL,\n"
               "       P.CODIGO_CLIENTE, SUBSTR(C.RAZAO_SOCIAL, 1, 60) NOME_CLIENTE,\n"
               "       NVL(C.ENDERECO, ' ') || ' - ' || NVL(C.NUMERO, ' ') || ' ,' || NVL(C.CIDADE, ' ') || '/' || NVL(C.UF, ' ') LOCAL_ENTREGA,\n"
               "       P.CODIGO_MODALIDADE_FRETE, P.SEQUENCIAL_REGIAO_VENDA, C.CIDADE, C.BAIRRO, P.ORDEM_CARREGAMENTO,\n"
               "       TC.COMPOSICAO,\n"
               "       (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO PM\n"
               "          JOIN NOVRA_VEN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE AND RM.ID_ENTIDADE = C.ID_ENTIDADE\n"
               "          JOIN NOVRA_FIN.TIPO_COMISSAO TM ON TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO AND TM.COMPOSICAO = 'R'\n"
               "         WHERE PM.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND NVL(PM.ID_EQUIPE_VENDA, 0) = NVL(P.ID_EQUIPE_VENDA, 0)\n"
               "           AND TRUNC(PM.DATA_EMISSAO) = TRUNC(P.DATA_EMISSAO) AND NVL(PM.SITUACAO, ' ') <> 'C'\n"
               "           AND PM.SEQUENCIAL_ROMANEIO IS NULL) QTDE_MARCHANT\n")
        .arg(peso, kPesoPedido);
}

// Supplies the aliases C and TC that colunasPedido refers to, so both queries built on those
// columns need this text right after their FROM line with the alias P. The client is an inner
// join, hence an order without a matching client does not appear.
const QString kJuncoesPedido = QStringLiteral(
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN NOVRA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n");

// An order is offered when it is approved, flagged as shipped, free of a load list and has a
// representative, and when the number of its items equals the number of its shipped items. The
// comment FILTRO_ADICIONADOS is a marker that AtualizaPedidosExpedidos replaces by its text, so
// the two spellings have to stay the same.
QString sqlPedidosExpedidos()
{
    const QString peso = QStringLiteral(
                             "(SELECT SUM(NVL(NULLIF(IP.QUANTIDADE_PESO, 0), %1)) FROM NOVRA_VEN.ITEM_PEDIDO IP\n"
                             "   JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)")
                             .arg(kPesoPedido);
    return QStringLiteral("SELECT /*PRG# 4405*/ ") + colunasPedido(peso) + QStringLiteral("  FROM NOVRA_VEN.PEDIDO P\n") + kJuncoesPedido
           + QStringLiteral(
               " WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.CODIGO_REPRESENTANTE IS NOT NULL\n"
               "   AND (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
               "     = (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1)\n"
               "   /*FILTRO_ADICIONADOS*/\n"
               " ORDER BY P.SEQUENCIAL_PEDIDO DESC");
}

// Gives the same columns as the shipped-orders list, so rows of either query fit into the memory
// table of the load list. The weight comes from a database function here, and the rows arrive in
// loading order.
QString sqlBuscaPedidosRomaneio()
{
    return QStringLiteral("SELECT /*PRG# 4405*/ ")
           + colunasPedido(QStringLiteral("NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO)"))
           + QStringLiteral("  FROM NOVRA_VEN.PEDIDO P\n")
           + kJuncoesPedido
           + QStringLiteral(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n ORDER BY P.ORDEM_CARREGAMENTO");
}

// The open load lists of the company (0: all): not cancelled, not a transshipment, no order with a
// return note, with orders, in state "P" or "A".
QString sqlRomaneiosNaoFaturados()
{
    // The first row with nulls becomes the "Novo" entry, and its ORDEM of 0 keeps it on top of the
    // list. With plate, state and seal filled, a list of 3 orders and none billed is "A"; the same
    // list without a seal is "P". With 3 billed orders and 2 of 3 notes authorised it is "F" and
    // drops out.
    return QStringLiteral(
        "SELECT /*PRG# 4405*/ NULL SEQUENCIAL_ROMANEIO, NULL DATA, NULL PEDIDOS, 0 ORDEM FROM DUAL\n"
        "UNION ALL\n"
        "SELECT SEQUENCIAL_ROMANEIO, DATA, PEDIDOS, 1 FROM (\n"
        "SELECT X.*, CASE\n"
        "         WHEN X.FATURADOS < X.PEDIDOS AND X.PLACA_VEICULO IS NOT NULL AND X.UF_PLACA IS NOT NULL AND X.NUMERO_LACRE IS NOT NULL THEN 'A'\n"
        "         WHEN (X.FATURADOS < X.PEDIDOS AND X.PLACA_VEICULO IS NULL) OR X.UF_PLACA IS NULL OR X.NUMERO_LACRE IS NULL THEN 'P'\n"
        "         WHEN X.AUTORIZADAS < X.NOTAS THEN 'F'\n"
        "         WHEN X.AUTORIZADAS > 0 AND X.AUTORIZADAS >= X.NOTAS THEN 'I'\n"
        "         WHEN X.FATURADOS >= X.PEDIDOS THEN 'F'\n"
        "         ELSE 'P' END TIPO_ROMANEIO\n"
        "  FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.DATA, R.PLACA_VEICULO, R.UF_PLACA, R.NUMERO_LACRE,\n"
        "               (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(P.SITUACAO, ' ') <> 'C') PEDIDOS,\n"
        "               (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'F') FATURADOS,\n"
        "               (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) NOTAS,\n"
        "               (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                   AND NS.SITUACAO IN ('C', 'R', 'I')) AUTORIZADAS\n"
        "          FROM NOVRA_VEN.ROMANEIO R\n"
        "         WHERE (NVL(:CODIGO_EMPRESA, 0) = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "           AND NVL(R.SITUACAO, ' ') <> 'C' AND NVL(R.TRANSBORDO_CARGA, 0) = 0\n"
        "           AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PD WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                              AND PD.NOTA_DEVOLUCAO IS NOT NULL)) X\n"
        " WHERE X.PEDIDOS > 0)\n"
        " WHERE TIPO_ROMANEIO IN ('P', 'A')\n"
        " ORDER BY 4, 2 DESC, 1 DESC");
}

// The outer joins keep a load list whose carrier, vehicle or crew is still missing. The aliases
// match names in kCamposRomaneio, the fields of the memory table this row is loaded into.
QString sqlBuscaRomaneio()
{
    return QStringLiteral(
        "SELECT /*PRG# 4405*/ R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA, R.DATA_SAIDA, R.USUARIO_VISTO, R.SEQUENCIAL_REGIAO_VENDA,\n"
        "       R.FRETE, R.CODIGO_OBJETO_CUSTO, R.CODIGO_MODALIDADE_FRETE, R.NUMERO_LACRE, R.HORARIO_LACRE, R.OBSERVACOES, R.UF_PLACA,\n"
        "       R.PLACA_VEICULO, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, R.CODIGO_ENTREGADOR, R.CODIGO_ENTREGADOR2,\n"
        "       T.RAZAO_SOCIAL, M.NOME MOTORISTA_NOME, E1.NOME ENTREGADOR_NOME, E2.NOME ENTREGADOR_NOME2,\n"
        "       SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO\n"
        "  FROM NOVRA_VEN.ROMANEIO R\n"
        "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO E1 ON E1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO E2 ON E2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
}

// The fields of the memory table for the load list's header. criaDadosExpedicao derives the type
// of each from its name, and btnGravaRomaneioClick uses the same names as parameters of its
// statements, so a renamed field has to change in all these places.
const char *const kCamposRomaneio[] = {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "DATA_SAIDA", "USUARIO_VISTO", "SEQUENCIAL_REGIAO_VENDA",
                                       "FRETE", "CODIGO_OBJETO_CUSTO", "CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "HORARIO_LACRE", "OBSERVACOES",
                                       "UF_PLACA", "PLACA_VEICULO", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO", "CODIGO_MOTORISTA",
                                       "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2", "RAZAO_SOCIAL", "MOTORISTA_NOME", "ENTREGADOR_NOME",
                                       "ENTREGADOR_NOME2", "VEICULO_DESCRICAO", "ID_CTE_PEDIDO", "CAPACIDADE_CARGA"};

// An empty text is written as Null.
QVariant valorOuNulo(TField *f)
{
    if (f->IsNull())
        return QVariant();
    // Trimming serves the test alone: a text with content is returned with its blanks. Fields of
    // other types pass through as they are.
    if (f->DataType() == TFieldType::String && f->AsString().trimmed().isEmpty())
        return QVariant();
    return f->Value();
}

TButton *botao(QWidget *parent, QLayout *layout, const QString &name, const QString &caption, const QString &hint = QString())
{
    auto *b = new TButton(parent, caption);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    layout->addWidget(b);
    return b;
}

TSpeedButton *rapido(QWidget *parent, QLayout *layout, const QString &name, const QString &caption)
{
    auto *b = new TSpeedButton(parent, caption);
    b->setObjectName(name);
    b->setToolTip(caption);
    layout->addWidget(b);
    return b;
}

// EAbort is how the handlers here stop after they have already shown their message, so it ends
// quietly at this point. Other exceptions pass on to the caller.
template <class F>
void executaSilencioso(F &&f)
{
    try {
        f();
    } catch (const EAbort &) {
    }
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

void TF_Faturamento::criaDadosExpedicao()
{
    // Has to run before criaExpedicao, which binds its widgets to the data sources made here. The
    // queries are only prepared; they are opened later by the tab and the search.
    auto query = [this](const QString &name, const QString &sql) { return NovaQuery(this, name, sql); };
    auto source = [this](const QString &name, TDataSet *ds) {
        auto *s = new TDataSource(this);
        s->SetName(name);
        s->SetDataSet(ds);
        return s;
    };
    Q_Pedido = query(QStringLiteral("Q_Pedido"), sqlPedido());
    // Cached updates make the rows editable in memory; what is written to the database is decided
    // by the update statement and ApplyUpdates.
    Q_Pedido->SetCachedUpdates(true);
    Q_Pedido->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    DS_Pedido = source(QStringLiteral("DS_Pedido"), Q_Pedido);
    Q_Item_Pedido = query(QStringLiteral("Q_Item_Pedido"), sqlItemPedido());
    Q_Item_Pedido->SetCachedUpdates(true);
    Upd_Item_Pedido = new TUpdateSQL(this);
    Upd_Item_Pedido->SetName(QStringLiteral("Upd_Item_Pedido"));
    // Saving an item sets EXPEDIDO back to 0, so an order whose quantities change has to be
    // concluded again. The quantity to bill follows the shipped quantity. The OLD_ parameter finds
    // the row by the key it was read with.
    Upd_Item_Pedido->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG# 4405*/ NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
        "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, EXPEDIDO = 0,\n"
        "       NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    DS_Item_Pedido = source(QStringLiteral("DS_Item_Pedido"), Q_Item_Pedido);

    // The text is kept with its marker intact, because the query's own SQL loses the marker once a
    // filter has been put in. Each refresh starts from this copy again.
    PedidosExpedidosSQL = sqlPedidosExpedidos();
    Q_PedidosExpedidos = query(QStringLiteral("Q_PedidosExpedidos"), PedidosExpedidosSQL);
    Q_PedidosExpedidos->SetCachedUpdates(true);
    Q_PedidosExpedidos->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    DS_PedidosExpedidos = source(QStringLiteral("DS_PedidosExpedidos"), Q_PedidosExpedidos);
    Q_RomaneiosNaoFaturados = query(QStringLiteral("Q_RomaneiosNaoFaturados"), sqlRomaneiosNaoFaturados());
    Q_RomaneiosNaoFaturados->AddField(QStringLiteral("DATA"), TFieldType::DateTime);
    Q_BuscaRomaneio = query(QStringLiteral("Q_BuscaRomaneio"), sqlBuscaRomaneio());
    Q_BuscaPedidosRomaneio = query(QStringLiteral("Q_BuscaPedidosRomaneio"), sqlBuscaPedidosRomaneio());
    // VERSAO_NFE is the major version of the invoice layout. Above 3 every modality is offered; up
    // to 3 just the codes listed here. abaRomaneioAtiva sets the parameter, so "3.10" gives 3 and
    // the short list, "4.00" gives 4 and the full one.
    Q_ModalidadePadrao = query(QStringLiteral("Q_ModalidadePadrao"),
                               QStringLiteral("SELECT /*PRG# 4405*/ CODIGO_MODALIDADE_FRETE,\n"
                                              "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESC_MODALIDADE\n"
                                              "  FROM NOVRA_FIS.MODALIDADE_FRETE_NFE\n"
                                              " WHERE :VERSAO_NFE > 3 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)\n"
                                              " ORDER BY CODIGO_MODALIDADE_FRETE"));
    DS_ModalidadePadrao = source(QStringLiteral("DS_ModalidadePadrao"), Q_ModalidadePadrao);
    Q_UF = query(QStringLiteral("Q_UF"), QStringLiteral("SELECT /*PRG# 4405*/ ' ' UF, 0 ORDEM FROM DUAL\n"
                                                        "UNION ALL SELECT UF, 1 FROM NOVRA_MAT.ESTADO WHERE UF <> '.'\n"
                                                        " ORDER BY 2, 1"));
    // The rights row of exactly the database user.
    Q_VerificaPermissao = query(QStringLiteral("Q_VerificaPermissao"),
                                QStringLiteral("SELECT /*PRG# 4405*/ VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS,\n"
                                               "       ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO, VISUALIZAR_REGIOES\n"
                                               "  FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USERNAME"));

    Q_RomaneioTMP = new TRxMemoryData(this);
    Q_RomaneioTMP->SetName(QStringLiteral("Q_RomaneioTMP"));
    for (const char *c : kCamposRomaneio) {
        // Types follow from the names: two dates, the listed texts and the names containing NOME,
        // and a number for the rest. A new text column has to be added to the test below, or it
        // would become a numeric field.
        const QString nome = QString::fromLatin1(c);
        const bool data = nome == QLatin1String("DATA") || nome == QLatin1String("DATA_SAIDA");
        const bool texto = nome.contains(QLatin1String("NOME")) || nome == QLatin1String("RAZAO_SOCIAL") || nome == QLatin1String("USUARIO_VISTO")
                           || nome == QLatin1String("FRETE") || nome == QLatin1String("NUMERO_LACRE") || nome == QLatin1String("HORARIO_LACRE")
                           || nome == QLatin1String("OBSERVACOES") || nome == QLatin1String("UF_PLACA") || nome == QLatin1String("PLACA_VEICULO")
                           || nome == QLatin1String("VEICULO_DESCRICAO");
        Q_RomaneioTMP->AddField(nome, data ? TFieldType::DateTime : texto ? TFieldType::String : TFieldType::Float, texto ? 200 : 0);
    }
    DS_RomaneioTMP = source(QStringLiteral("DS_RomaneioTMP"), Q_RomaneioTMP);
    // Holds the orders of the load list being built until it is saved. Its field names are those
    // of colunasPedido, since rows are copied in from the shipped-orders list as well as from a
    // stored load list.
    Q_Pedido_RomaneioTMP = new TRxMemoryData(this);
    Q_Pedido_RomaneioTMP->SetName(QStringLiteral("Q_Pedido_RomaneioTMP"));
    for (const char *c : {"SELECIONA", "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "PESO_TOTAL_PEDIDO", "VALOR_TOTAL", "CODIGO_CLIENTE",
                          "CODIGO_MODALIDADE_FRETE", "SEQUENCIAL_REGIAO_VENDA", "ORDEM_CARREGAMENTO", "QTDE_MARCHANT"})
        Q_Pedido_RomaneioTMP->AddField(QString::fromLatin1(c), TFieldType::Float);
    Q_Pedido_RomaneioTMP->AddField(QStringLiteral("DATA_EMISSAO"), TFieldType::DateTime);
    for (const char *c : {"NOME_CLIENTE", "LOCAL_ENTREGA", "CIDADE", "BAIRRO", "COMPOSICAO"})
        Q_Pedido_RomaneioTMP->AddField(QString::fromLatin1(c), TFieldType::String, 300);
    DS_Pedido_RomaneioTMP = source(QStringLiteral("DS_Pedido_RomaneioTMP"), Q_Pedido_RomaneioTMP);

    Q_AgruparRomaneios = new TRxMemoryData(this);
    Q_AgruparRomaneios->SetName(QStringLiteral("Q_AgruparRomaneios"));
    for (const char *c : {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "PEDIDOS", "NOTAS_FISCAIS", "SEQUENCIAL_TRANSPORTADORA"})
        Q_AgruparRomaneios->AddField(QString::fromLatin1(c), TFieldType::Float);
    Q_AgruparRomaneios->AddField(QStringLiteral("DATA_ROMANEIO"), TFieldType::DateTime);
    Q_AgruparRomaneios->AddField(QStringLiteral("PLACA_VEICULO"), TFieldType::String, 10);
    Q_AgruparRomaneios->AddField(QStringLiteral("RAZAO_SOCIAL"), TFieldType::String, 60);
    DS_AgruparRomaneios = source(QStringLiteral("DS_AgruparRomaneios"), Q_AgruparRomaneios);
}

// Runs after criaDadosExpedicao and before ligaEventosExpedicao: it needs the data sources of the
// first and creates the controls the second connects. It ends with the editing controls disabled,
// as no load list has orders yet.
void TF_Faturamento::criaExpedicao()
{
    // Expedição tab: the order, its data and its items.
    delete tbsExpedicao->layout();
    // A QWidget accepts a new layout only when it has none, which is why the old one is deleted
    // first. Deleting a layout does not delete the widgets it arranged, so edtPedidoExpedicao
    // survives and is placed again.
    auto *expedicao = new QVBoxLayout(tbsExpedicao);
    auto *linhaPedido = new QHBoxLayout;
    linhaPedido->addWidget(new TLabel(tbsExpedicao, QStringLiteral("Pedido")));
    linhaPedido->addWidget(edtPedidoExpedicao);
    btnLocalizaPedidos = botao(tbsExpedicao, linhaPedido, QStringLiteral("btnLocalizaPedidos"), QStringLiteral("Local&izar"));
    linhaPedido->addStretch(1);
    expedicao->addLayout(linhaPedido);
    auto *dados = new QGridLayout;
    auto texto = [this, dados](const QString &rotulo, const QString &campo, int linha, int coluna) {
        dados->addWidget(new TLabel(tbsExpedicao, rotulo), linha, coluna);
        auto *t = new TDBText(tbsExpedicao);
        t->SetDataSource(DS_Pedido);
        t->SetDataField(campo);
        dados->addWidget(t, linha, coluna + 1);
        return t;
    };
    txtDataPedido = texto(QStringLiteral("Data"), QStringLiteral("DATA_EMISSAO"), 0, 0);
    txtCategoriaPedido = texto(QStringLiteral("Categoria"), QStringLiteral("DESC_CATEGORIA"), 0, 2);
    txtClientePedido = texto(QStringLiteral("Cliente"), QStringLiteral("NOME_CLIENTE"), 1, 0);
    txtRepresentantePedido = texto(QStringLiteral("Representante"), QStringLiteral("NOME_REPRESENTANTE"), 1, 2);
    dados->setColumnStretch(4, 1);
    expedicao->addLayout(dados);
    grdPedidoExpedicao = new TcxGrid(tbsExpedicao);
    grdPedidoExpedicao->setObjectName(QStringLiteral("grdPedidoExpedicao"));
    viewPedidoExpedicao = grdPedidoExpedicao->AddView();
    viewPedidoExpedicao->setObjectName(QStringLiteral("viewPedidoExpedicao"));
    viewPedidoExpedicao->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70);
    viewPedidoExpedicao->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 260);
    viewPedidoExpedicao->AddColumn(QStringLiteral("QUANTIDADE_PESO_PEDIDO"), QStringLiteral("Vendido - Peso"), 100);
    viewPedidoExpedicao->AddColumn(QStringLiteral("QUANTIDADE_UND_PEDIDO"), QStringLiteral("Vendido - Quantidade"), 120);
    // This column and the weight after it are the two the user may edit; both are written by the
    // update statement of the items.
    viewPedidoExpedicao->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Expedido - Quantidade"), 130).Editing = true;
    viewPedidoExpedicao->AddColumn(QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Expedido - Peso"), 110).Editing = true;
    viewPedidoExpedicao->SetDataSource(DS_Item_Pedido);
    viewPedidoExpedicao->ColumnsChanged();
    viewPedidoExpedicao->RowColor = [this](TDataSet *, int row) { return viewPedidoExpedicaoCustomDrawCell(row, -1); };
    expedicao->addWidget(grdPedidoExpedicao, 1);
    auto *botoes = new QHBoxLayout;
    btnConcluirExpedicao = botao(tbsExpedicao, botoes, QStringLiteral("btnConcluirExpedicao"), QStringLiteral("&Concluir Expedição"),
                                 QStringLiteral("Concluir Expedição (F5)"));
    btnEditarPedido = botao(tbsExpedicao, botoes, QStringLiteral("btnEditarPedido"), QStringLiteral("&Editar Pedido"));
    botoes->addStretch(1);
    expedicao->addLayout(botoes);

    // Romaneio tab: shipped orders on the left, the load list being built on the right.
    auto *esquerda = new QVBoxLayout(pnlRomaneioPedidosExpedido);
    esquerda->setContentsMargins(0, 0, 0, 0);
    auto *selExpedidos = new QHBoxLayout;
    selExpedidos->addWidget(new TLabel(pnlRomaneioPedidosExpedido, QStringLiteral("Pedidos Expedidos")));
    selExpedidos->addStretch(1);
    SpeedButton4 = rapido(pnlRomaneioPedidosExpedido, selExpedidos, QStringLiteral("SpeedButton4"), QStringLiteral("Selecionar Todos"));
    SpeedButton5 = rapido(pnlRomaneioPedidosExpedido, selExpedidos, QStringLiteral("SpeedButton5"), QStringLiteral("Desmarcar Todos"));
    SpeedButton6 = rapido(pnlRomaneioPedidosExpedido, selExpedidos, QStringLiteral("SpeedButton6"), QStringLiteral("Inverter Seleção"));
    esquerda->addLayout(selExpedidos);
    // Both order grids share these columns so that their positions agree: 0 is the tick, 1 the
    // order, 5 the weight, 6 the value. The footers below and atualizaRodapeRomaneio use those
    // numbers, so a column inserted here shifts them.
    auto colunasPedidos = [](TcxGridDBTableView *v) {
        TcxGridDBColumn &sel = v->AddColumn(QStringLiteral("SELECIONA"), QString(), 24);
        sel.CheckBox = true;
        v->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"), 60);
        v->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 55);
        v->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80);
        v->AddColumn(QStringLiteral("NOME_CLIENTE"), QStringLiteral("Nome Fantasia"), 200);
        v->AddColumn(QStringLiteral("PESO_TOTAL_PEDIDO"), QStringLiteral("Peso"), 80);
        v->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 80);
        v->AddColumn(QStringLiteral("LOCAL_ENTREGA"), QStringLiteral("Local Entrega"), 240);
    };
    grdPedidosExpedidos = new TcxGrid(pnlRomaneioPedidosExpedido);
    grdPedidosExpedidos->setObjectName(QStringLiteral("grdPedidosExpedidos"));
    viewPedidosExpedidos = grdPedidosExpedidos->AddView();
    viewPedidosExpedidos->setObjectName(QStringLiteral("viewPedidosExpedidos"));
    colunasPedidos(viewPedidosExpedidos);
    viewPedidosExpedidos->SetDataSource(DS_PedidosExpedidos);
    viewPedidosExpedidos->ColumnsChanged();
    esquerda->addWidget(grdPedidosExpedidos, 1);

    auto *meio = new QVBoxLayout;
    meio->addStretch(1);
    btnAdicionar = botao(pnlBackgroudPedidoRomaneio, meio, QStringLiteral("btnAdicionar"), QStringLiteral(">>"), QStringLiteral("Adicionar"));
    btnRemover = botao(pnlBackgroudPedidoRomaneio, meio, QStringLiteral("btnRemover"), QStringLiteral("<<"), QStringLiteral("Remover"));
    btnOrdemUp = botao(pnlBackgroudPedidoRomaneio, meio, QStringLiteral("btnOrdemUp"), QStringLiteral("▲"), QStringLiteral("Subir"));
    btnOrdemDown = botao(pnlBackgroudPedidoRomaneio, meio, QStringLiteral("btnOrdemDown"), QStringLiteral("▼"), QStringLiteral("Descer"));
    meio->addStretch(1);
    // Keeps the first entry, the panel with the shipped orders, and removes what the layout held
    // after it before the new middle and right parts go in. takeAt hands over the layout entry,
    // and deleting that does not delete a widget it stands for.
    auto *fundo = static_cast<QHBoxLayout *>(pnlBackgroudPedidoRomaneio->layout());
    while (fundo->count() > 1)
        delete fundo->takeAt(1);
    fundo->addLayout(meio);

    auto *direita = new QVBoxLayout;
    auto *cabecalho = new QHBoxLayout;
    lblNumeroRomaneio = new TLabel(pnlBackgroudPedidoRomaneio, QStringLiteral("&Romaneio"));
    lblNumeroRomaneio->setObjectName(QStringLiteral("lblNumeroRomaneio"));
    cabecalho->addWidget(lblNumeroRomaneio);
    edtRomaneio = new TEdit(pnlBackgroudPedidoRomaneio);
    edtRomaneio->setObjectName(QStringLiteral("edtRomaneio"));
    edtRomaneio->setReadOnly(true);
    edtRomaneio->SetText(kNovo);
    edtRomaneio->setMaximumWidth(90);
    cabecalho->addWidget(edtRomaneio);
    ComboRomaneio = new TComboBox(pnlBackgroudPedidoRomaneio);
    ComboRomaneio->setObjectName(QStringLiteral("ComboRomaneio"));
    ComboRomaneio->setMinimumWidth(160);  // the workspace must still fit a 1366-pixel screen
    {
        // The list shows each load list's number, day and order count in columns of their own.
        auto *modelo = new QStandardItemModel(0, 3, ComboRomaneio);
        modelo->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Qtde. Pedidos")});
        // The combo box reads text and data from column 0, where RecarregaRomaneiosNaoFaturados
        // stores the number; the other two columns are just for reading in the open list.
        ComboRomaneio->setModel(modelo);
        auto *vista = new QTableView(ComboRomaneio);
        vista->verticalHeader()->hide();
        vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vista->horizontalHeader()->setStretchLastSection(true);
        vista->setMinimumWidth(300);
        ComboRomaneio->setView(vista);
    }
    cabecalho->addWidget(ComboRomaneio);
    cabecalho->addStretch(1);
    SpeedButton3 = rapido(pnlBackgroudPedidoRomaneio, cabecalho, QStringLiteral("SpeedButton3"), QStringLiteral("Selecionar Todos"));
    SpeedButton7 = rapido(pnlBackgroudPedidoRomaneio, cabecalho, QStringLiteral("SpeedButton7"), QStringLiteral("Desmarcar Todos"));
    SpeedButton8 = rapido(pnlBackgroudPedidoRomaneio, cabecalho, QStringLiteral("SpeedButton8"), QStringLiteral("Inverter Seleção"));
    direita->addLayout(cabecalho);
    grdRomaneio = new TcxGrid(pnlBackgroudPedidoRomaneio);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    viewRomaneio = grdRomaneio->AddView();
    viewRomaneio->setObjectName(QStringLiteral("viewRomaneio"));
    colunasPedidos(viewRomaneio);
    viewRomaneio->Columns[5].FooterKind = TcxSummaryKind::skSum;
    viewRomaneio->Columns[5].FooterFormat = QStringLiteral(",###,###,##0.000");
    viewRomaneio->Columns[6].FooterKind = TcxSummaryKind::skSum;
    viewRomaneio->Columns[6].FooterFormat = QStringLiteral(",###,###,##0.00");
    viewRomaneio->Columns[1].FooterKind = TcxSummaryKind::skCount;
    viewRomaneio->Columns[1].FooterFormat = QStringLiteral(",0");
    // Added after the shared columns, so positions 0 to 7 stay equal in both grids.
    viewRomaneio->AddColumn(QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem"), 50);
    viewRomaneio->SetDataSource(DS_Pedido_RomaneioTMP);
    viewRomaneio->ColumnsChanged();
    direita->addWidget(grdRomaneio, 1);
    lblTotaisRomaneio = new TLabel(pnlBackgroudPedidoRomaneio);
    lblTotaisRomaneio->setObjectName(QStringLiteral("lblTotaisRomaneio"));
    direita->addWidget(lblTotaisRomaneio);
    fundo->addLayout(direita, 1);
    // The shipped orders and the load list share the width evenly: a fixed half would widen the
    // workspace past the screen each time the tab lays out again.
    fundo->setStretch(0, 1);

    // The load list's own data, on the two pages of pgcRomaneio.
    TTabSheet *paginaDados = pgcRomaneio->Pages(1);
    paginaDados->SetCaption(QStringLiteral("Romaneio"));
    auto *transporte = new TTabSheet(pgcRomaneio, QStringLiteral("Transporte"));
    auto *fd = new QFormLayout(paginaDados);
    auto data = [this](QWidget *p, const QString &nome, const QString &campo) {
        auto *d = new TcxDBDateEdit(p);
        d->setObjectName(nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->SetDataSource(DS_RomaneioTMP);
        d->SetDataField(campo);
        return d;
    };
    auto edit = [this](QWidget *p, const QString &nome, const QString &campo) {
        auto *e = new TDBEdit(p);
        e->setObjectName(nome);
        e->SetDataSource(DS_RomaneioTMP);
        e->SetDataField(campo);
        return e;
    };
    edtDataRomaneio = data(paginaDados, QStringLiteral("edtDataRomaneio"), QStringLiteral("DATA"));
    fd->addRow(QStringLiteral("Data Romaneio"), edtDataRomaneio);
    cbModalidadeFrete = new TDBLookupComboBox(paginaDados);
    cbModalidadeFrete->setObjectName(QStringLiteral("cbModalidadeFrete"));
    cbModalidadeFrete->ListSource = DS_ModalidadePadrao;
    cbModalidadeFrete->KeyField = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    cbModalidadeFrete->ListField = QStringLiteral("DESC_MODALIDADE");
    cbModalidadeFrete->SetDataSource(DS_RomaneioTMP);
    cbModalidadeFrete->SetDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    fd->addRow(QStringLiteral("Modalidade Frete"), cbModalidadeFrete);
    edtDataSaida = data(paginaDados, QStringLiteral("edtDataSaida"), QStringLiteral("DATA_SAIDA"));
    fd->addRow(QStringLiteral("Data Saída"), edtDataSaida);
    edtLacre = edit(paginaDados, QStringLiteral("edtLacre"), QStringLiteral("NUMERO_LACRE"));
    fd->addRow(QStringLiteral("Lacre"), edtLacre);
    edtHorarioLacre = edit(paginaDados, QStringLiteral("edtHorarioLacre"), QStringLiteral("HORARIO_LACRE"));
    // Each 9 in the mask takes a digit and the underscore marks an empty place. An empty field
    // therefore still yields ":" as its text, which the save treats as no time at all.
    edtHorarioLacre->setInputMask(QStringLiteral("99:99;_"));
    fd->addRow(QStringLiteral("Horário Lacre"), edtHorarioLacre);
    mmObservacoes = new TDBMemo(paginaDados);
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    mmObservacoes->SetDataSource(DS_RomaneioTMP);
    mmObservacoes->SetDataField(QStringLiteral("OBSERVACOES"));
    mmObservacoes->setMaximumHeight(60);
    fd->addRow(QStringLiteral("Observações"), mmObservacoes);
    auto *ft = new QGridLayout(transporte);
    edtPlaca = edit(transporte, QStringLiteral("edtPlaca"), QStringLiteral("PLACA_VEICULO"));
    edtPlaca->SetCharCase(TEditCharCase::ecUpperCase);
    cbUFPlaca = new TDBComboBox(transporte);
    cbUFPlaca->setObjectName(QStringLiteral("cbUFPlaca"));
    cbUFPlaca->SetDataSource(DS_RomaneioTMP);
    cbUFPlaca->SetDataField(QStringLiteral("UF_PLACA"));
    ft->addWidget(new TLabel(transporte, QStringLiteral("Placa")), 0, 0);
    ft->addWidget(edtPlaca, 0, 1);
    ft->addWidget(cbUFPlaca, 0, 2);
    // Each entry holds the addresses of the form's member pointers, so that one loop can create
    // the widgets and store them in the right members.
    struct Codigo {
        TDBEdit **edit;
        TSpeedButton **botao;
        TLabel **nome;
        const char *rotulo, *objeto, *objetoBotao, *campo, *campoNome;
    };
    const Codigo codigos[] = {
        {&edtTransportadora, &b_transportadora, &lblTransportadora, "Transportadora", "edtTransportadora", "b_transportadora",
         "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL"},
        {&edtVeiculo, &b_veiculo, &lblVeiculo, "Veículo", "edtVeiculo", "b_veiculo", "CODIGO_VEICULO", "VEICULO_DESCRICAO"},
        {&edtMotorista, &b_motorista, &lblMotorista, "Motorista", "edtMotorista", "b_motorista", "CODIGO_MOTORISTA", "MOTORISTA_NOME"},
        {&edtEntregador, &b_entregador, &lblEntregador, "Entregador 1", "edtEntregador", "b_entregador", "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"},
        {&edtEntregador2, &b_entregador2, &lblEntregador2, "Entregador 2", "edtEntregador2", "b_entregador2", "CODIGO_ENTREGADOR2",
         "ENTREGADOR_NOME2"},
    };
    int linha = 1;
    // Builds one row per code: label, bound edit, search button and the bound name that belongs to
    // the code. The caption is read as UTF-8 because one of them has an accent; the other texts
    // are plain ASCII.
    for (const Codigo &c : codigos) {
        *c.edit = edit(transporte, QString::fromLatin1(c.objeto), QString::fromLatin1(c.campo));
        *c.botao = new TSpeedButton(transporte, QStringLiteral("..."));
        (*c.botao)->setObjectName(QString::fromLatin1(c.objetoBotao));
        (*c.botao)->setToolTip(QStringLiteral("Pesquisar (F3)"));
        auto *nome = new TDBText(transporte);
        nome->SetDataSource(DS_RomaneioTMP);
        nome->SetDataField(QString::fromLatin1(c.campoNome));
        *c.nome = nome;
        ft->addWidget(new TLabel(transporte, QString::fromUtf8(c.rotulo)), linha, 0);
        ft->addWidget(*c.edit, linha, 1);
        ft->addWidget(*c.botao, linha, 2);
        ft->addWidget(nome, linha, 3);
        ++linha;
    }
    ft->setColumnStretch(3, 1);
    // After five codes linha stands at 6, an empty row that takes the remaining height, so the
    // rows above it stay together at the top.
    ft->setRowStretch(linha, 1);
    auto *botoesRomaneio = new QHBoxLayout;
    botoesRomaneio->addStretch(1);
    btnGravaRomaneio = botao(tbsRomaneio, botoesRomaneio, QStringLiteral("btnGravaRomaneio"), QStringLiteral("&Grava"));
    btnCancelaRomaneio = botao(tbsRomaneio, botoesRomaneio, QStringLiteral("btnCancelaRomaneio"), QStringLiteral("&Cancela"));
    static_cast<QVBoxLayout *>(tbsRomaneio->layout())->addLayout(botoesRomaneio);
    HabilitaEdicaoRomaneio(false);
}

// Expects the queries and controls of the two creation methods to exist, since each assignment
// goes straight through their pointers.
void TF_Faturamento::ligaEventosExpedicao()
{
    btnLocalizaPedidos->OnClick = [this](QObject *s) { btnLocalizaPedidosClick(s); };
    edtPedidoExpedicao->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { edtPedidoExpedicaoKeyDown(key, shift); };
    edtRomaneio->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers shift) { edtPedidoExpedicaoKeyDown(key, shift); };
    // Items follow their order through both events: when the order query opens and when its cursor
    // moves.
    Q_Pedido->AfterScroll = [this](TDataSet *ds) { Q_PedidoAfterScroll(ds); };
    Q_Pedido->AfterOpen = [this](TDataSet *ds) { Q_PedidoAfterScroll(ds); };
    Q_Item_Pedido->AfterOpen = [this](TDataSet *ds) { Q_Item_PedidoAfterOpen(ds); };
    Q_Item_Pedido->BeforePost = [this](TDataSet *ds) { Q_Item_PedidoBeforePost(ds); };
    Q_Item_Pedido->AfterPost = [this](TDataSet *ds) { Q_Item_PedidoAfterPost(ds); };
    btnConcluirExpedicao->OnClick = [this](QObject *s) { btnConcluirExpedicaoClick(s); };
    btnEditarPedido->OnClick = [this](QObject *s) { btnEditarPedidoClick(s); };
    ComboRomaneio->OnCloseUp = [this](QObject *s, int) { ComboRomaneioPropertiesCloseUp(s); };
    ComboRomaneio->OnEnter = [this](QObject *) { ComboRomaneio->showPopup(); };
    Q_RomaneiosNaoFaturados->BeforeOpen = [this](TDataSet *ds) { Q_RomaneiosNaoFaturadosBeforeOpen(ds); };
    // The number is fetched at the moment of opening, so setting edtRomaneio and reopening the
    // query is enough to load another load list.
    Q_BuscaRomaneio->BeforeOpen = [this](TDataSet *) {
        Q_BuscaRomaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(edtRomaneio->Text().toDouble());
    };
    // Takes the number from the parameter of the header query, not from the edit field. The header
    // query has to be opened first, as CarregaRomaneio does, or the orders of the load list opened
    // before would be read.
    Q_BuscaPedidosRomaneio->BeforeOpen = [this](TDataSet *) {
        Q_BuscaPedidosRomaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(Q_BuscaRomaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    };
    Q_RomaneioTMP->OnNewRecord = [this](TDataSet *ds) { Q_RomaneioTMPNewRecord(ds); };
    Q_RomaneioTMP->AfterEdit = [this](TDataSet *ds) { Q_RomaneioTMPAfterEdit(ds); };
    btnAdicionar->OnClick = [this](QObject *s) { btnAdicionarClick(s); };
    btnRemover->OnClick = [this](QObject *s) { btnRemoverClick(s); };
    btnOrdemUp->OnClick = [this](QObject *s) { btnOrdemUpClick(s); };
    btnOrdemDown->OnClick = [this](QObject *s) { btnOrdemDownClick(s); };
    btnGravaRomaneio->OnClick = [this](QObject *s) { btnGravaRomaneioClick(s); };
    btnCancelaRomaneio->OnClick = [this](QObject *s) { btnCancelaRomaneioClick(s); };
    SpeedButton4->OnClick = [this](QObject *) { SelecionaPedidosExpedidos(1); };
    SpeedButton5->OnClick = [this](QObject *) { SelecionaPedidosExpedidos(0); };
    SpeedButton6->OnClick = [this](QObject *) { InverteSelecaoPedidosExpedidos(); };
    SpeedButton3->OnClick = [this](QObject *) { SelecionaPedidosRomaneio(1); };
    SpeedButton7->OnClick = [this](QObject *) { SelecionaPedidosRomaneio(0); };
    SpeedButton8->OnClick = [this](QObject *) { InverteSelecaoPedidosRomaneio(); };
    // Any change to the orders of the load list reaches the data source, and the totals under the
    // grid are rebuilt from there.
    connect(DS_Pedido_RomaneioTMP, &TDataSource::dataChanged, this, [this] { atualizaRodapeRomaneio(); });
    ligaEventosTransporte();
}

// Prepares the tab for a new load list each time it becomes active. The number and the memory
// table are reset before the shipped orders are read, so no order is held back by the filter for
// orders already added.
void TF_Faturamento::abaRomaneioAtiva()
{
    edtRomaneio->SetText(kNovo);
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Open();
    AtualizaPedidosExpedidos();
    const QString nome = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                             ? Q_Parametros->FieldByName(QStringLiteral("desc_nome_cliente"))->AsString()
                             : QStringLiteral("Nome Fantasia");
    for (TcxGridDBTableView *v : {viewPedidosExpedidos, viewRomaneio}) {
        v->Columns[size_t(v->ColumnIndex(QStringLiteral("NOME_CLIENTE")))].Caption = nome;
        v->ColumnsChanged();
    }
    Q_ModalidadePadrao->Close();
    const QString versao = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                               ? Q_Parametros->FieldByName(QStringLiteral("versao_xml_nfe"))->AsString()
                               : QStringLiteral("3.10");
    // Only the first character counts: "4.00" gives 4 and "3.10" gives 3. An empty text or one
    // that does not begin with a digit gives 0, which leads to the short list of modalities.
    const QChar primeiro = versao.isEmpty() ? QChar('0') : versao.at(0);
    Q_ModalidadePadrao->ParamByName(QStringLiteral("VERSAO_NFE"))->SetAsInteger(primeiro.isDigit() ? primeiro.digitValue() : 0);
    Q_ModalidadePadrao->Open();
    cbModalidadeFrete->reloadList();
    Q_UF->Close();
    Q_UF->Open();
    QStringList ufs;
    // Trimming turns the blank row at the top of the query into an empty entry, with which the
    // user can clear the state.
    for (Q_UF->First(); !Q_UF->Eof(); Q_UF->Next())
        ufs << Q_UF->Fields(0)->AsString().trimmed();
    cbUFPlaca->SetItems(ufs);
    RecarregaRomaneiosNaoFaturados();
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->Active() && !Q_Pedido_RomaneioTMP->IsEmpty());
}

// ---- Expedição tab -----------------------------------------------------------------------------

void TF_Faturamento::LimpaPedidoExpedicao()
{
    Q_Pedido->Close();
    Q_Item_Pedido->Close();
}

void TF_Faturamento::edtPedidoExpedicaoKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Keys arrive as the form's virtual-key codes: 13 is Enter.
    if (key == 13) {
        // Setting the key to 0 marks Enter as used, so the form does not act on it a second time.
        // The search ends by Abort when it refuses an order, and executaSilencioso takes that up.
        key = 0;
        executaSilencioso([this] { btnLocalizaPedidosClick(edtPedidoExpedicao); });
    }
}

// Finds the order by number within the selected company and lets it through only in state "A". The
// item grid is filled on success. Each refusal goes through recusa, which shows its text, closes
// both queries, returns the focus and leaves by Abort, so the code after a call to it can rely on
// the condition.
void TF_Faturamento::btnLocalizaPedidosClick(QObject *)
{
    auto recusa = [this](const QString &m) {
        MessageBox(m, Caption(), MB_OK | MB_ICONWARNING);
        LimpaPedidoExpedicao();
        SetActiveControl(edtPedidoExpedicao);
        Abort();
    };
    const QString numero = edtPedidoExpedicao->Text().trimmed();
    if (numero.isEmpty())
        recusa(QStringLiteral("Informe o número do pedido!"));
    Q_Item_Pedido->Close();
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(numero.toDouble());
    Q_Pedido->Open();
    if (Q_Pedido->IsEmpty())
        recusa(QStringLiteral("Pedido não encontrado!"));
    const QString situacao = Q_Pedido->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    // An order flagged as shipped gets its own message when it is billed already. If all its items
    // are shipped, for example 4 of 4, the user is asked before changing it. With 3 of 4 the
    // search goes on without a question, since shipping is still under way.
    if (Q_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1) {
        if (situacao == QLatin1String("F"))
            recusa(QStringLiteral("Pedido já faturado. Nenhuma alteração será permitida."));
        if (situacao != QLatin1String("A"))
            recusa(QStringLiteral("Pedido deve estar com situação \"Aprovado\"."));
        if (Q_Pedido->FieldByName(QStringLiteral("QUANTIA_ITENS"))->AsInteger() == Q_Pedido->FieldByName(QStringLiteral("COUNT_EXPEDIDO"))->AsInteger()
            && MessageBox(QStringLiteral("Pedido já foi expedido. Deseja alterar os dados de expedição?"), Caption(), MB_YESNO | MB_ICONQUESTION)
                   != IDYES) {
            LimpaPedidoExpedicao();
            SetActiveControl(edtPedidoExpedicao);
            Abort();
        }
    } else if (situacao != QLatin1String("A")) {
        recusa(QStringLiteral("Pedido deve estar com situação \"Aprovado\"."));
    }
    Q_PedidoAfterScroll(Q_Pedido);
    if (grdPedidoExpedicao->isVisible()) {
        grdPedidoExpedicao->setFocus();
        const int col = viewPedidoExpedicao->ColumnIndex(QStringLiteral("QUANTIDADE_EXPEDIDO"));
        // The cursor starts in the first item on the shipped quantity, ready for typing.
        viewPedidoExpedicao->setCurrentIndex(viewPedidoExpedicao->model()->index(0, col));
    }
}

// The items are closed before the test, so that an order query without a row leaves an empty grid
// and not the items of the previous order.
void TF_Faturamento::Q_PedidoAfterScroll(TDataSet *)
{
    Q_Item_Pedido->Close();
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty())
        return;
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    Q_Item_Pedido->Open();
}

// Quantities show two decimals and weights three. FindField is used with a test, so a column
// missing from the query is passed over without an error.
void TF_Faturamento::Q_Item_PedidoAfterOpen(TDataSet *ds)
{
    for (const char *c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_FATURAR", "QUANTIDADE_UND_PEDIDO"})
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.00");
    for (const char *c : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_PESO_PEDIDO"})
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.000");
}

// Runs before the row is stored, and Abort stops the post, so a refused quantity does not reach
// the update in Q_Item_PedidoAfterPost. A quantity of 0 is accepted; null or a negative one is
// not.
void TF_Faturamento::Q_Item_PedidoBeforePost(TDataSet *ds)
{
    TField *qtde = ds->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"));
    if (qtde->IsNull() || qtde->AsFloat() < 0) {
        MessageBox(QStringLiteral("A \"quantidade\" não pode ser menor que zero!"), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (ds->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->AsFloat() < 0) {
        MessageBox(QStringLiteral("O \"peso\" não pode ser menor zero!"), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
}

// Writes each item to the database as soon as its row is posted. A transaction is begun and ended
// here only when none is running; otherwise commit and rollback stay with whoever began it.
void TF_Faturamento::Q_Item_PedidoAfterPost(TDataSet *ds)
{
    TDatabase *db = DataModule_Library->Database1;
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        ds->ApplyUpdates();
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria && db->InTransaction())
            db->Rollback();
        throw;
    }
    // The cached changes are dropped only after the write has succeeded. Were this done earlier, a
    // failed update would lose the user's input from the cache.
    ds->CommitUpdates();
}

QColor TF_Faturamento::viewPedidoExpedicaoCustomDrawCell(int row, int) const
{
    // The two shipped columns are the ones to type in: light yellow on both row colours.
    return row % 2 ? QColor(255, 255, 179) : QColor(255, 255, 213);
}

void TF_Faturamento::btnConcluirExpedicaoClick(QObject *)
{
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja concluir a expedição do pedido?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A row still being edited has to be posted before the statement below. Its post sends the
    // typed quantities with EXPEDIDO = 0, and the statement then sets the flag to 1; the other way
    // round, that item would end up as not shipped.
    if (Q_Item_Pedido->State() == TDataSetState::dsEdit)
        Q_Item_Pedido->Post();
    TDatabase *db = DataModule_Library->Database1;
    try {
        // Flags all items of the order at once, whatever their loading mode, so that the count of
        // shipped items equals the count of items, which the shipped-orders list asks for.
        auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        q->ExecSQL();
        if (db->InTransaction())
            db->Commit();
    } catch (...) {
        if (db->InTransaction())
            db->Rollback();
        throw;
    }
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    LimpaPedidoExpedicao();
    edtPedidoExpedicao->clear();
    SetActiveControl(edtPedidoExpedicao);
}

// ---- Romaneio tab ------------------------------------------------------------------------------

void TF_Faturamento::Q_RomaneiosNaoFaturadosBeforeOpen(TDataSet *)
{
    Q_RomaneiosNaoFaturados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
}

// Rereads the open load lists and rebuilds the combo box from them while keeping the choice that
// edtRomaneio holds. Callers that change the number therefore set the edit field before they call
// this.
void TF_Faturamento::RecarregaRomaneiosNaoFaturados()
{
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    // Without the blocker, clearing and filling the model would send the combo box's change
    // signals for rows the user did not pick.
    const QSignalBlocker bloqueio(ComboRomaneio);
    auto *modelo = qobject_cast<QStandardItemModel *>(ComboRomaneio->model());
    modelo->removeRows(0, modelo->rowCount());
    for (Q_RomaneiosNaoFaturados->First(); !Q_RomaneiosNaoFaturados->Eof(); Q_RomaneiosNaoFaturados->Next()) {
        TField *numero = Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
        // The null row carries no user data, and this absence is what
        // ComboRomaneioPropertiesCloseUp reads as a new load list.
        if (numero->IsNull()) {
            modelo->appendRow({new QStandardItem(kNovo), new QStandardItem(), new QStandardItem()});
            continue;
        }
        auto *chave = new QStandardItem(numero->AsString());
        chave->setData(numero->Value(), Qt::UserRole);
        modelo->appendRow({chave,
                           new QStandardItem(Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("DATA"))->AsDateTime().toString(QStringLiteral("dd/MM/yyyy"))),
                           new QStandardItem(Q_RomaneiosNaoFaturados->FieldByName(QStringLiteral("PEDIDOS"))->AsString())});
    }
    // Looks the number up by the stored data, not by the text shown. A list no longer offered, for
    // instance because it was billed meanwhile, gives -1 and the choice falls back to row 0, the
    // "Novo" row.
    const int i = ComboRomaneio->findData(edtRomaneio->Text() == kNovo ? QVariant() : QVariant(edtRomaneio->Text().toDouble()));
    ComboRomaneio->setCurrentIndex(i < 0 ? 0 : i);
}

void TF_Faturamento::ComboRomaneioPropertiesCloseUp(QObject *)
{
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    const QVariant escolhido = ComboRomaneio->currentData();
    // The edit field is set first because CarregaRomaneio reads the number from it. The shipped
    // orders follow after the load, when the orders to leave out are known.
    edtRomaneio->SetText(escolhido.isNull() ? kNovo : TextoDoValor(escolhido));
    CarregaRomaneio();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Reads the records by number and so does not move the cursor of the memory table. A closed or
// empty table gives an empty text, which the caller takes as no filter.
QString TF_Faturamento::ListaPedidosRomaneio() const
{
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty())
        return QString();
    QStringList lista;
    TField *f = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    for (int r = 0; r < Q_Pedido_RomaneioTMP->rowCount(); ++r)
        lista << TextoDoValor(Q_Pedido_RomaneioTMP->rowValue(r, f->Index()));
    return lista.join(QLatin1Char(','));
}

// Shows the shipped orders that are not yet in the load list on the right. Since added orders stay
// unattached in the database until the save, the query would still return them without this
// filter. With orders 101 and 102 added, the marker becomes " AND P.SEQUENCIAL_PEDIDO NOT IN (
// 101,102 )"; with none, it stays as a plain SQL comment.
void TF_Faturamento::AtualizaPedidosExpedidos()
{
    Q_PedidosExpedidos->Close();
    Q_PedidosExpedidos->SQL.SetText(PedidosExpedidosSQL);
    const QString lista = ListaPedidosRomaneio();
    if (!lista.isEmpty()) {
        // The list holds only the order numbers of the memory table, each written as a number.
        QStringList numeros;
        for (const QString &n : lista.split(QLatin1Char(',')))
            numeros << QString::number(qint64(n.toDouble()));
        SubstituiTextoSQL(Q_PedidosExpedidos, QStringLiteral("/*FILTRO_ADICIONADOS*/"),
                          QStringLiteral(" AND P.SEQUENCIAL_PEDIDO NOT IN ( ") + numeros.join(QLatin1Char(',')) + QStringLiteral(" )"));
    }
    Q_PedidosExpedidos->Open();
}

// Closing and opening gives two empty memory tables to start from. For a new load list that is the
// end of it; for a stored one the header is read first and then its orders, which take their
// parameter from the header query.
void TF_Faturamento::CarregaRomaneio()
{
    Q_RomaneioTMP->Close();
    Q_RomaneioTMP->Open();
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Open();
    if (edtRomaneio->Text() == kNovo)
        return;
    Q_BuscaRomaneio->Close();
    Q_BuscaRomaneio->Open();
    if (!Q_BuscaRomaneio->IsEmpty()) {
        // Copied as it is stored: not an edit of the user's.
        Q_RomaneioTMP->LoadFromDataSet(Q_BuscaRomaneio, 0, TLoadMode::lmAppend, true);
        Q_RomaneioTMP->First();
    }
    Q_BuscaPedidosRomaneio->Close();
    Q_BuscaPedidosRomaneio->Open();
    Q_Pedido_RomaneioTMP->LoadFromDataSet(Q_BuscaPedidosRomaneio, 0, TLoadMode::lmAppend, true);
    Q_Pedido_RomaneioTMP->First();
}

// Numbers the rows 1 to n in the order they stand in the table, so orders 2, 5 and 9 become 1, 2
// and 3. The up and down buttons count on this gapless sequence. The cursor ends on the first row.
void TF_Faturamento::RenumeraOrdemCarregamento()
{
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty())
        return;
    int ordem = 1;
    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        Q_Pedido_RomaneioTMP->Edit();
        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsInteger(ordem++);
        Q_Pedido_RomaneioTMP->Post();
    }
    Q_Pedido_RomaneioTMP->First();
}

// Next is called only when nothing was deleted, because after a delete the cursor already stands
// on the following row and a further step would skip it.
void TF_Faturamento::RemovePedidosSemNumero()
{
    Q_Pedido_RomaneioTMP->First();
    while (!Q_Pedido_RomaneioTMP->Eof()) {
        if (Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->IsNull())
            Q_Pedido_RomaneioTMP->Delete();
        else
            Q_Pedido_RomaneioTMP->Next();
    }
}

// Turns editing of the load list on or off as a whole; callers mostly pass whether it has orders.
// The add button is not among the controls, since adding an order is what enables the others.
void TF_Faturamento::HabilitaEdicaoRomaneio(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnGravaRomaneio, btnCancelaRomaneio, SpeedButton3, SpeedButton7, SpeedButton8,
                                                       b_transportadora, b_veiculo, b_motorista, b_entregador, b_entregador2})
        w->setEnabled(habilita);
    for (QWidget *w : std::initializer_list<QWidget *>{edtDataRomaneio, cbModalidadeFrete, edtDataSaida, edtLacre, edtHorarioLacre, mmObservacoes,
                                                       edtPlaca, cbUFPlaca, edtTransportadora, edtVeiculo, edtMotorista, edtEntregador,
                                                       edtEntregador2}) {
        w->setEnabled(habilita);
        SetColor(w, habilita ? clr::clWindow : clr::clBtnFace);
    }
    viewRomaneio->ReadOnly = !habilita;
    // Switching off also empties the name labels and the typed transport texts, so that data of
    // the load list just left does not stay on screen.
    if (!habilita) {
        for (TLabel *l : {lblTransportadora, lblVeiculo, lblMotorista, lblEntregador, lblEntregador2})
            l->clear();
        edtLacre->clear();
        edtHorarioLacre->clear();
        mmObservacoes->clear();
        edtPlaca->clear();
    }
}

// The cost object comes from the category of the order. Null stands for an unknown order, an order
// without a category and a category without a cost object alike.
QVariant TF_Faturamento::ObjetoCustoPedido(double pedido)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ CP.CODIGO_OBJETO_CUSTO FROM NOVRA_VEN.PEDIDO P\n"
                                         "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                         " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? QVariant() : q->Fields(0)->Value();
}

void TF_Faturamento::CarregaPermissoesUsuario()
{
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USERNAME"))->SetAsString(UsuarioBanco());
    Q_VerificaPermissao->Open();
}

int TF_Faturamento::permissao(const QString &coluna) const
{
    // A user without a row of rights counts as having none, so the save then takes its restricted
    // way.
    if (!Q_VerificaPermissao->Active() || Q_VerificaPermissao->IsEmpty())
        return 0;
    return Q_VerificaPermissao->FieldByName(coluna)->AsInteger();
}

// Counts ticks by what the view shows, comparing the cell text with the checked value of the
// column.
int TF_Faturamento::qtdSelecionados(const TcxGridDBTableView *view) const
{
    const int col = view->ColumnIndex(QStringLiteral("SELECIONA"));
    int n = 0;
    for (int r = 0; r < view->ViewRowCount(); ++r)
        if (view->ViewCellValue(r, col).toString() == view->Columns[size_t(col)].ValueChecked)
            ++n;
    return n;
}

// Sets the tick of the rows the view shows, or flips it when inverte is true, in which case valor
// is not used. The cursor returns to the row it stood on, and the controls are enabled again on
// both ways out.
void TF_Faturamento::seleciona(TDataSet *ds, TcxGridDBTableView *view, int valor, bool inverte)
{
    if (!ds->Active() || ds->IsEmpty())
        return;
    const int recNo = ds->RecNo();
    // The record numbers are gathered before the first post, as posting can make the view rebuild
    // its rows while the loop is still running over them.
    std::vector<int> registros;
    for (int r = 0; r < view->ViewRowCount(); ++r)
        registros.push_back(view->ViewRowRecord(r));
    ds->DisableControls();
    try {
        TField *sel = ds->FieldByName(QStringLiteral("SELECIONA"));
        for (const int registro : registros) {
            if (registro < 0)
                continue;
            ds->setCurrentRow(registro);
            // When flipping, 1 becomes 0 and any other value becomes 1, so the tick ends up as one
            // of the two values the grid knows.
            const int novo = inverte ? (sel->AsInteger() == 1 ? 0 : 1) : valor;
            ds->Edit();
            sel->SetAsInteger(novo);
            ds->Post();
        }
        ds->SetRecNo(recNo);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TF_Faturamento::SelecionaPedidosRomaneio(int valor) { seleciona(Q_Pedido_RomaneioTMP, viewRomaneio, valor, false); }
void TF_Faturamento::InverteSelecaoPedidosRomaneio() { seleciona(Q_Pedido_RomaneioTMP, viewRomaneio, 0, true); }
int TF_Faturamento::QtdPedidosRomaneioSelecionados() const { return qtdSelecionados(viewRomaneio); }
void TF_Faturamento::SelecionaPedidosExpedidos(int valor) { seleciona(Q_PedidosExpedidos, viewPedidosExpedidos, valor, false); }
void TF_Faturamento::InverteSelecaoPedidosExpedidos() { seleciona(Q_PedidosExpedidos, viewPedidosExpedidos, 0, true); }
int TF_Faturamento::QtdPedidosExpedidosSelecionados() const { return qtdSelecionados(viewPedidosExpedidos); }

// Takes the texts from the grid footer instead of adding up again, so label and footer agree. The
// numbers are the column positions of colunasPedidos: 1 for the count, 5 for the weight, 6 for the
// value. With a count of 0 the part with "Pedidos" is left out.
void TF_Faturamento::atualizaRodapeRomaneio()
{
    const QString peso = viewRomaneio->FooterText(5);
    const QString contagem = viewRomaneio->FooterText(1);
    lblTotaisRomaneio->SetCaption((contagem.isEmpty() || contagem == QLatin1String("0") ? QString() : contagem + QStringLiteral(" Pedidos"))
                                  + QStringLiteral("    ") + (peso.isEmpty() ? QString() : peso + QStringLiteral(" KG")) + QStringLiteral("    ")
                                  + viewRomaneio->FooterText(6));
}

void TF_Faturamento::Q_RomaneioTMPNewRecord(TDataSet *ds)
{
    // Fills in the modality the query stands on, and only where the new record has none yet and
    // the list of modalities is loaded.
    if (ds->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->IsNull() && Q_ModalidadePadrao->Active() && !Q_ModalidadePadrao->IsEmpty())
        ds->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetValue(Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value());
}

void TF_Faturamento::Q_RomaneioTMPAfterEdit(TDataSet *)
{
    HabilitaEdicaoRomaneio(Q_Pedido_RomaneioTMP->Active() && !Q_Pedido_RomaneioTMP->IsEmpty());
}

// Copies the ticked orders into the load list in memory, and creates its header first when it is a
// new one. The database keeps the orders unattached until btnGravaRomaneioClick saves them.
// Selection and questions come before any change, so an Abort up to that point leaves the load
// list as it was.
void TF_Faturamento::btnAdicionarClick(QObject *)
{
    clausula_in.clear();
    const int marcados = QtdPedidosExpedidosSelecionados();
    TField *sel = Q_PedidosExpedidos->FieldByName(QStringLiteral("SELECIONA"));
    TField *composicao = Q_PedidosExpedidos->FieldByName(QStringLiteral("COMPOSICAO"));
    TField *qtdeMarchant = Q_PedidosExpedidos->FieldByName(QStringLiteral("QTDE_MARCHANT"));
    TField *numero = Q_PedidosExpedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Record numbers are noted now because the copy loop moves the cursor of the shipped list, and
    // its rows are read by these numbers.
    std::vector<int> registros;
    QStringList marchants;
    qtde_marchant = 0;
    for (int r = 0; r < viewPedidosExpedidos->ViewRowCount(); ++r) {
        const int registro = viewPedidosExpedidos->ViewRowRecord(r);
        if (registro < 0 || Q_PedidosExpedidos->rowValue(registro, sel->Index()).toInt() != 1)
            continue;
        registros.push_back(registro);
        // An order counts here when its representative has commission type "R" and the order query
        // found at least one such unassigned order for the same client, company, team and day.
        if (Q_PedidosExpedidos->rowValue(registro, composicao->Index()).toString() == QLatin1String("R")
            && Q_PedidosExpedidos->rowValue(registro, qtdeMarchant->Index()).toDouble() > 0) {
            ++qtde_marchant;
            marchants << TextoDoValor(Q_PedidosExpedidos->rowValue(registro, numero->Index()));
        }
    }
    if (marcados == 0) {
        MessageBox(QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio."), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // With 3 ticked orders of which 1 is of this kind, 1 differs from 3 and the user is asked;
    // with 2 ticked and both of this kind, more than one is ticked and the question appears as
    // well. Anything but yes stops before the load list is touched.
    if (qtde_marchant > 0 && (qtde_marchant != marcados || marcados > 1)
        && MessageBox(QStringLiteral("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao continuar, os pedidos ")
                          + marchants.join(QStringLiteral(", ")) + QStringLiteral(" não serão incluidos no romaneio. Deseja Continuar?"),
                      Caption(), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        Abort();
    if (!Q_RomaneioTMP->Active())
        Q_RomaneioTMP->Open();
    ordem = 1;
    sequencial_romaneio = 0;
    codigo_empresa = 0;
    const bool novo = edtRomaneio->Text() == kNovo;
    // The header is created by the first add alone. Later adds find Q_RomaneioTMP filled and reuse
    // its number, while edtRomaneio keeps the "Novo" text until the save.
    if (novo && Q_RomaneioTMP->IsEmpty() && !Q_PedidosExpedidos->IsEmpty()) {
        // The order the shipped list stands on gives the new load list its company, date and region.
        TField *modalidade = Q_PedidosExpedidos->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
        const double empresaPedido = Q_PedidosExpedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        QString frete;
        // The freight comes from the order, failing that from the default in the sales parameters
        // of its company, and failing that it is "0".
        if (!modalidade->IsNull()) {
            frete = modalidade->AsString();
        } else {
            const QVariant padrao = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("FRETE_PADRAO"), QStringLiteral("CODIGO_EMPRESA"),
                                               QString(), empresaPedido);
            frete = padrao.isNull() ? QStringLiteral("0") : TextoDoValor(padrao);
        }
        // Append fires Q_RomaneioTMPNewRecord, which sets the default modality before the fields
        // below are filled.
        Q_RomaneioTMP->Append();
        // The number is drawn from the sequence at once, so it is used up even when the load list
        // is cancelled later.
        Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(ProximoSequencial(QStringLiteral("Novra_Ven.SQ_Romaneio")));
        Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaPedido);
        Q_RomaneioTMP->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        Q_RomaneioTMP->FieldByName(QStringLiteral("DATA_SAIDA"))->SetValue(Q_PedidosExpedidos->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        Q_RomaneioTMP->FieldByName(QStringLiteral("USUARIO_VISTO"))->SetAsString(UsuarioBanco());
        Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))
            ->SetValue(Q_PedidosExpedidos->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->Value());
        Q_RomaneioTMP->FieldByName(QStringLiteral("FRETE"))->SetAsString(frete);
        const QVariant objeto = ObjetoCustoPedido(Q_PedidosExpedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        if (!objeto.isNull())
            Q_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
        Q_RomaneioTMP->Post();
        lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio  - "));
    }
    if (!Q_RomaneioTMP->IsEmpty())
        sequencial_romaneio = Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    if (!Q_Pedido_RomaneioTMP->Active())
        Q_Pedido_RomaneioTMP->Open();
    // The loading order goes on after the highest one of the list (the stored one for an existing list).
    ordem_carregamento = 0;
    TField *ordemTmp = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"));
    for (int r = 0; r < Q_Pedido_RomaneioTMP->rowCount(); ++r)
        ordem_carregamento = std::max(ordem_carregamento, Q_Pedido_RomaneioTMP->rowValue(r, ordemTmp->Index()).toDouble());
    if (!novo) {
        // For a stored load list the database may know a higher position than the table in memory:
        // with 3 in memory and 5 stored, the next order gets 6. RenumeraOrdemCarregamento closes
        // such gaps once the orders are in.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"));
        q->ParamByName(QStringLiteral("R"))->SetAsFloat(edtRomaneio->Text().toDouble());
        q->Open();
        ordem_carregamento = std::max(ordem_carregamento, q->Fields(0)->AsFloat());
    }
    Q_PedidosExpedidos->DisableControls();
    Q_Pedido_RomaneioTMP->DisableControls();
    try {
        for (const int registro : registros) {
            Q_PedidosExpedidos->setCurrentRow(registro);
            // The fields read the record just made current, and the orders the question announced
            // as left out are passed over here.
            if (composicao->AsString() == QLatin1String("R") && qtdeMarchant->AsFloat() > 0)
                continue;
            ordem_carregamento += 1;
            // Attached to an existing load list only by the save, after its debtor check.
            Q_Pedido_RomaneioTMP->Append();
            AssignRecord(Q_PedidosExpedidos, Q_Pedido_RomaneioTMP, true);
            Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetAsFloat(ordem_carregamento);
            // AssignRecord brings the tick of the shipped list along with the other values. It is
            // cleared so that the order does not arrive in the load list already selected for
            // removal.
            Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(0);
            Q_Pedido_RomaneioTMP->Post();
        }
    } catch (...) {
        Q_PedidosExpedidos->EnableControls();
        Q_Pedido_RomaneioTMP->EnableControls();
        throw;
    }
    Q_PedidosExpedidos->EnableControls();
    Q_Pedido_RomaneioTMP->EnableControls();
    // The order of these steps counts: numbering first, then the row clean-up, and the shipped
    // list after both, since its filter is built from the orders now in memory.
    RenumeraOrdemCarregamento();
    RemovePedidosSemNumero();
    RecarregaRomaneiosNaoFaturados();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// For a new load list the orders just leave the memory table. For a stored one they are detached
// in the database at once, without waiting for the save, so a later cancel does not bring them
// back.
void TF_Faturamento::btnRemoverClick(QObject *)
{
    if (QtdPedidosRomaneioSelecionados() == 0) {
        MessageBox(QStringLiteral("Não foi selecionado um pedido para remover do Romaneio."), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    const bool existente = edtRomaneio->Text() != kNovo;
    TField *sel = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SELECIONA"));
    TField *numero = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // The order numbers are gathered before the loop because each Delete shifts the records that
    // follow; the loop then finds every order again by its number.
    QList<double> pedidos;
    for (int r = viewRomaneio->ViewRowCount() - 1; r >= 0; --r) {
        const int registro = viewRomaneio->ViewRowRecord(r);
        if (registro >= 0 && Q_Pedido_RomaneioTMP->rowValue(registro, sel->Index()).toInt() == 1)
            pedidos << Q_Pedido_RomaneioTMP->rowValue(registro, numero->Index()).toDouble();
    }
    for (const double pedido : pedidos) {
        if (!Q_Pedido_RomaneioTMP->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido))
            continue;
        if (existente) {
            try {
                // The condition on the load list number keeps the statement from detaching an
                // order that has meanwhile been moved to another list.
                auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL,\n"
                                                     "       DATA_INCLUSAO_ROMANEIO = NULL\n"
                                                     " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
                q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
                q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(edtRomaneio->Text().toDouble());
                q->ExecSQL();
            } catch (const std::exception &e) {
                MessageBox(QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONWARNING);
            }
        }
        Q_Pedido_RomaneioTMP->Delete();
    }
    RenumeraOrdemCarregamento();
    RecarregaRomaneiosNaoFaturados();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

// Swaps the current order with the one before it. With n = 3, the order at 2 becomes 3, the
// current one becomes 2, and the table is sorted anew. This depends on the gapless numbers from
// RenumeraOrdemCarregamento, and position 1 has nowhere to go.
void TF_Faturamento::btnOrdemUpClick(QObject *)
{
    TRxMemoryData *t = Q_Pedido_RomaneioTMP;
    if (!t->Active() || t->RecordCount() <= 1)
        return;
    TField *ordemF = t->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"));
    const int n = ordemF->AsInteger();
    if (n <= 1)
        return;
    // The order number is remembered because the position cannot identify the row: after the
    // neighbour is changed, two rows carry n until the current one gets its new value.
    const QVariant atual = t->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    t->DisableControls();
    if (t->Locate(QStringLiteral("ORDEM_CARREGAMENTO"), n - 1)) {
        t->Edit();
        ordemF->SetAsInteger(n);
        t->Post();
    }
    t->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    t->Edit();
    ordemF->SetAsInteger(n - 1);
    t->Post();
    t->SortOnFields(QStringLiteral("ORDEM_CARREGAMENTO"));
    // Sorting moves the rows, so the cursor is set back on the same order and a second click moves
    // it on further.
    t->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    t->EnableControls();
}

// The mirror of btnOrdemUpClick: the neighbour at n + 1 takes n and the current order takes n + 1.
// The last position equals the number of records, so in a list of 4 the order at 4 stays where it
// is.
void TF_Faturamento::btnOrdemDownClick(QObject *)
{
    TRxMemoryData *t = Q_Pedido_RomaneioTMP;
    if (!t->Active() || t->RecordCount() <= 1)
        return;
    TField *ordemF = t->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"));
    const int n = ordemF->AsInteger();
    if (n >= t->RecordCount())
        return;
    const QVariant atual = t->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    t->DisableControls();
    if (t->Locate(QStringLiteral("ORDEM_CARREGAMENTO"), n + 1)) {
        t->Edit();
        ordemF->SetAsInteger(n);
        t->Post();
    }
    t->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    t->Edit();
    ordemF->SetAsInteger(n + 1);
    t->Post();
    t->SortOnFields(QStringLiteral("ORDEM_CARREGAMENTO"));
    t->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
    t->EnableControls();
}

// Drops the load list in memory and writes nothing to the database. The tables are closed before
// the shipped orders are read again, which empties the filter and lets the orders that were only
// added in memory appear on the left once more.
void TF_Faturamento::btnCancelaRomaneioClick(QObject *)
{
    if (MessageBox(QStringLiteral("Deseja cancelar a liberação do Romaneio?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    edtRomaneio->SetText(kNovo);
    HabilitaEdicaoRomaneio(false);
    AtualizaPedidosExpedidos();
    RecarregaRomaneiosNaoFaturados();
}

// Saves the load list in this sequence: header if new, orders, checks against the stored state,
// loading order, and transport data with EXPEDIDO = 1. All of it lies in one transaction, so a
// refusal at any check takes back what was written before it. An empty load list is refused at the
// start.
void TF_Faturamento::btnGravaRomaneioClick(QObject *)
{
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty()) {
        MessageBox(QStringLiteral("Não há pedidos selecionados."), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (MessageBox(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // An edit still open in the bound fields would be missing from the values read below, so it is
    // posted first.
    if (Q_RomaneioTMP->State() == TDataSetState::dsEdit || Q_RomaneioTMP->State() == TDataSetState::dsInsert)
        Q_RomaneioTMP->Post();
    Q_RomaneioTMP->DisableControls();
    Q_Pedido_RomaneioTMP->DisableControls();
    // Enables the controls of both tables again on each way out of the method, also when an Abort
    // passes through.
    struct Religa {
        TF_Faturamento *f;
        ~Religa()
        {
            f->Q_RomaneioTMP->EnableControls();
            f->Q_Pedido_RomaneioTMP->EnableControls();
        }
    } religa{this};
    TDatabase *db = DataModule_Library->Database1;
    // Only a transaction begun here is committed or rolled back here; inside a running one the
    // caller decides about the outcome.
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    const bool novo = edtRomaneio->Text() == kNovo;
    try {
        auto campo = [this](const char *nome) { return Q_RomaneioTMP->FieldByName(QString::fromLatin1(nome)); };
        sequencial_romaneio = campo("SEQUENCIAL_ROMANEIO")->AsFloat();
        CarregaPermissoesUsuario();
        // The right to change orders decides twice: which columns the insert fills and whether the
        // final update writes the transport data. A user without it creates the load list with its
        // basic data, dated by the database server.
        const bool alteraPedidos = permissao(QStringLiteral("ALTERAR_PEDIDOS")) == 1;
        const QVariant objetoCusto = Q_PedidosExpedidos->Active() && !Q_PedidosExpedidos->IsEmpty()
                                         ? ObjetoCustoPedido(Q_PedidosExpedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat())
                                         : campo("CODIGO_OBJETO_CUSTO")->Value();
        if (novo) {
            std::unique_ptr<TQuery> insere;
            if (alteraPedidos) {
                insere = NovaConsulta(QStringLiteral(
                    "INSERT /*PRG# 4405*/ INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA,\n"
                    "       USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE, FRETE, NUMERO_LACRE, HORARIO_LACRE, OBSERVACOES, UF_PLACA,\n"
                    "       PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2)\n"
                    "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :DATA, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, :USUARIO_VISTO, :CODIGO_OBJETO_CUSTO,\n"
                    "       :CODIGO_MODALIDADE_FRETE, :FRETE, :NUMERO_LACRE, :HORARIO_LACRE, :OBSERVACOES, :UF_PLACA, :PLACA_VEICULO,\n"
                    "       :SEQUENCIAL_TRANSPORTADORA, :CODIGO_VEICULO, :CODIGO_MOTORISTA, :CODIGO_ENTREGADOR, :CODIGO_ENTREGADOR2)"));
                for (const char *c : {"DATA", "CODIGO_MODALIDADE_FRETE", "FRETE", "NUMERO_LACRE", "HORARIO_LACRE", "OBSERVACOES", "UF_PLACA",
                                      "PLACA_VEICULO", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR",
                                      "CODIGO_ENTREGADOR2"})
                    insere->ParamByName(QString::fromLatin1(c))->SetValue(valorOuNulo(campo(c)));
            } else {
                insere = NovaConsulta(QStringLiteral(
                    "INSERT /*PRG# 4405*/ INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA,\n"
                    "       USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE)\n"
                    "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, :USUARIO_VISTO,\n"
                    "       :CODIGO_OBJETO_CUSTO, :CODIGO_MODALIDADE_FRETE)"));
                insere->ParamByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetValue(valorOuNulo(campo("FRETE")));
            }
            for (const char *c : {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_SAIDA", "SEQUENCIAL_REGIAO_VENDA", "USUARIO_VISTO"})
                insere->ParamByName(QString::fromLatin1(c))->SetValue(valorOuNulo(campo(c)));
            insere->ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objetoCusto);
            // The load list row is written before the orders, so that the number they are given
            // below already exists.
            insere->ExecSQL();
            lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio  - ") + TextoDoValor(sequencial_romaneio));
        }
        // Each order is attached here, inside the save, when its client may go into the load list.
        auto anexa = NovaConsulta(QStringLiteral(
            "UPDATE /*PRG# 4405*/ NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = :USUARIO,\n"
            "       DATA_INCLUSAO_ROMANEIO = :DATA, ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO\n"
            " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        auto reordena = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO\n"
                                                    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
            const double pedido = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
            const QVariant ordemPedido = Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->Value();
            const QVariant atual = BuscaValor(QStringLiteral("NOVRA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                              QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), pedido);
            // An order that already belongs to this load list gets just its new position, keeping
            // the user and date of its inclusion, and skips the debtor check it would otherwise go
            // through.
            if (!atual.isNull() && atual.toDouble() == sequencial_romaneio) {
                reordena->ParamByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetValue(ordemPedido);
                reordena->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
                reordena->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
                reordena->ExecSQL();
                continue;
            }
            // An order whose client does not pass is left out and the save goes on with the next
            // one, so the stored load list can have fewer orders than the grid showed.
            if (!VerificaClienteDevedor(Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                                        Q_Pedido_RomaneioTMP->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()))
                continue;
            anexa->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
            anexa->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuarioInclusaoRomaneio);
            anexa->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(dataInclusaoRomaneio);
            anexa->ParamByName(QStringLiteral("ORDEM_CARREGAMENTO"))->SetValue(ordemPedido);
            anexa->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
            anexa->ExecSQL();
        }
        // This check and the following one are given the load list number, so they come after the
        // orders have been attached. Abort leads to the catch below, which undoes the transaction
        // when it was begun here.
        if (!ValidaModalidadeFreteRomaneio(sequencial_romaneio))
            Abort();
        {
            std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz> sefaz(new TF_ExpedicaoNovoConsultaClienteSefaz(this));
            sefaz->gerenciaConsultaClienteSefaz(sequencial_romaneio);
            // A blocked client ends the save without a choice, and the reasons gathered by the
            // query form are added to the message.
            if (sefaz->bloqueado) {
                MessageBox(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + TextoDoValor(sequencial_romaneio)
                               + QStringLiteral(") possui Cliente(s) Bloqueado(s). ") + QStringLiteral("\r") + sefaz->sMsg,
                           Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
            // Orders that could not be checked need two consents: the user's yes, and then
            // validarPedidosSemConsulta, which is not called at all after a no.
            if (sefaz->qtdeNaoConsultado > 0) {
                if (MessageBox(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?"),
                               Caption(), MB_YESNO | MB_ICONQUESTION)
                        != IDYES
                    || !sefaz->validarPedidosSemConsulta())
                    Abort();
            }
        }
        auto linhaParametros = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ NVL(UTILIZA_ORDEM_ENTREGA, 0) FROM NOVRA_VEN.PARAMETROS\n"
                                                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        linhaParametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
        linhaParametros->Open();
        // A company without a row of sales parameters cannot save, since the direction of the
        // loading order would be unknown. A null setting in an existing row counts as 0.
        if (linhaParametros->IsEmpty()) {
            MessageBox(QStringLiteral("É necessário configurar o tipo da ordem do romaneio ") + QStringLiteral("\r")
                           + QStringLiteral("no programa de parâmetros de vendas. "),
                       Caption(), MB_OK | MB_ICONWARNING);
            Abort();
        }
        if (linhaParametros->Fields(0)->AsInteger() == 1) {
            // Q_Inverte_Ordem: the loading order walked backwards and numbered 1, 2, 3 ...
            auto pedidos = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO\n"
                                                       " WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio ORDER BY ORDEM_CARREGAMENTO DESC"));
            pedidos->ParamByName(QStringLiteral("p_sequencial_romaneio"))->SetAsFloat(sequencial_romaneio);
            pedidos->Open();
            auto numera = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM WHERE SEQUENCIAL_PEDIDO = :P"));
            // With orders A, B and C at 1, 2 and 3, the walk meets C, B, A and gives C = 1, B = 2,
            // A = 3. Oracle fixes the rows of a query when it is opened, so the updates in the
            // loop do not change the sequence being read.
            int n = 1;
            for (; !pedidos->Eof(); pedidos->Next()) {
                numera->ParamByName(QStringLiteral("ORDEM"))->SetAsInteger(n++);
                numera->ParamByName(QStringLiteral("P"))->SetAsFloat(pedidos->Fields(0)->AsFloat());
                numera->ExecSQL();
            }
        }
        // Q_AtualizaRomaneio: the transport data only for a user who may change orders.
        std::unique_ptr<TQuery> atualiza;
        if (alteraPedidos) {
            atualiza = NovaConsulta(QStringLiteral(
                "UPDATE /*PRG# 4405*/ NOVRA_VEN.ROMANEIO SET EXPEDIDO = 1, DATA = :DATA, DATA_SAIDA = :DATA_SAIDA,\n"
                "       CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, NUMERO_LACRE = :NUMERO_LACRE, HORARIO_LACRE = :HORARIO_LACRE,\n"
                "       OBSERVACOES = :OBSERVACOES, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO = :CODIGO_VEICULO,\n"
                "       CODIGO_MOTORISTA = :CODIGO_MOTORISTA, CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2,\n"
                "       PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA\n"
                " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
            for (const char *c : {"DATA", "DATA_SAIDA", "CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "OBSERVACOES", "SEQUENCIAL_TRANSPORTADORA",
                                  "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2", "PLACA_VEICULO", "UF_PLACA"})
                atualiza->ParamByName(QString::fromLatin1(c))->SetValue(valorOuNulo(campo(c)));
            // The masked field yields ":" when no time was typed; that and an empty text are
            // stored as null. valorOuNulo would keep the colon, hence the treatment apart from the
            // other fields.
            const QString horario = campo("HORARIO_LACRE")->AsString().trimmed();
            atualiza->ParamByName(QStringLiteral("HORARIO_LACRE"))
                ->SetValue(horario.isEmpty() || horario == QLatin1String(":") ? QVariant() : QVariant(horario));
        } else {
            atualiza = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
        }
        atualiza->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(sequencial_romaneio);
        atualiza->ExecSQL();
        if (propria)
            db->Commit();
    } catch (...) {
        // The memory tables are left as they are, so the user can correct the load list and save
        // it again; for a new one the text "Novo" still stands and the insert is repeated. The
        // exception goes on to the caller after the rollback.
        HabilitaEdicaoRomaneio(true);
        if (propria && db->InTransaction())
            db->Rollback();
        throw;
    }
    pgcRomaneio->setCurrentIndex(0);
    AtualizaPedidosExpedidos();
    // From here the tab returns to its state for a new load list. The number is reset before the
    // combo box is rebuilt, because RecarregaRomaneiosNaoFaturados picks its row from that field,
    // and the list just saved can then be chosen there while it stays open.
    Q_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->Close();
    lblNumeroRomaneio->SetCaption(QStringLiteral("&Romaneio"));
    edtRomaneio->SetText(kNovo);
    RecarregaRomaneiosNaoFaturados();
    HabilitaEdicaoRomaneio(false);
}
