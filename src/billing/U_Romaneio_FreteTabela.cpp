// The "Tabela Frete" box of the Frete tab: which price of the carrier's table applies to the load
// list (by its delivery sectors, its vehicle's fleet type and the sector's distance), with the
// distance and weight bonus of a closed-value-with-bonus table, and its refresh on a page change.
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_SQL.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

#include <QGridLayout>
#include <QLocale>

namespace {

// One branch of the price-table query: the carrier's calculation `calculo` and the rule that
// picks the price-table items by sector.
QString ramoTabela(const QString &calculo, const QString &condicao)
{
    // %1 is the carrier's column that points to the freight calculation and %2 the sector
    // condition; both are SQL text, whereas values go in as parameters. The joins are inner, so a
    // load list without a matching vehicle, fleet price or distance band gives no row. Band limits
    // are inclusive: 120 km matches a band from 100 to 200. Type 'K' takes its price from the
    // weight band holding the net weight, with MAX keeping the subquery to one value if bands
    // overlap; other types use the fleet price, and a missing price becomes 0.
    return QStringLiteral(
               "SELECT TO_CHAR(PD.ID_PRECO_FRETE_DESTINO) || ' - ' || PD.DESCRICAO DESCRICAO_TABELA, TF.DESCRICAO DESCRICAO_FROTA, PI.TIPO_VALOR,\n"
               "       CASE PI.TIPO_VALOR WHEN 'F' THEN 'Valor Fechado' WHEN 'P' THEN 'Peso' WHEN 'C' THEN 'Combinado' WHEN 'K' THEN 'Faixa Kg'\n"
               "            WHEN 'M' THEN 'Faixa Km' ELSE NULL END DESCRICAO_TIPO_VALOR,\n"
               "       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, NVL(TF.CAPACIDADE_KG, 0) CAPACIDADE_KG,\n"
               "       NVL(CASE WHEN PI.TIPO_VALOR = 'K' THEN (SELECT MAX(KG.VALOR) FROM NOVRA_VEN.PRECO_FRETE_FAIXA_KG KG\n"
               "                  WHERE KG.ID_PRECO_FRETE_DESTINO_FROTA = PF.ID_PRECO_FRETE_DESTINO_FROTA\n"
               "                    AND :PESO_LIQUIDO BETWEEN KG.FAIXA_KG_INICIAL AND KG.FAIXA_KG_FINAL)\n"
               "            ELSE PF.VALOR END, 0) VALOR,\n"
               "       NVL(KM.FATOR, 0) FATOR, KM.TIPO, NVL(KM.VALOR_BONUS_KM, 0) VALOR_BONUS_KM, NVL(KM.VALOR_BONUS_KM_PESO, 0) VALOR_BONUS_KM_PESO,\n"
               "       NVL(KM.FAIXA_KM_INICIAL, 0) FAIXA_KM_INICIAL, NVL(PF.PESO_MAXIMO, 0) PESO_MAXIMO, :PESO_BRUTO PESO_BRUTO_ROMANEIO\n"
               "  FROM NOVRA_VEN.ROMANEIO R\n"
               "  JOIN NOVRA_VEN.TRANSPORTADORA_FRETE_VENDA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
               "  JOIN NOVRA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = T.%1\n"
               "  JOIN NOVRA_VEN.PRECO_FRETE_DESTINO PD ON PD.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO\n"
               "  JOIN NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM PI ON PI.ID_PRECO_FRETE_DESTINO = PD.ID_PRECO_FRETE_DESTINO\n"
               "  JOIN NOVRA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
               "  JOIN NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA PF ON PF.ID_PRECO_FRETE_DESTINO_ITEM = PI.ID_PRECO_FRETE_DESTINO_ITEM AND PF.TIPO_FROTA = EQ.CODIGO_TIPO\n"
               "  JOIN NOVRA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = PF.TIPO_FROTA\n"
               "  JOIN NOVRA_FRO.TIPO_DESPESA TD ON TD.ID_TIPO_DESPESA = C.ID_TIPO_DESPESA\n"
               "  JOIN NOVRA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = PI.ID_SETOR_ENTREGA\n"
               "  JOIN NOVRA_VEN.PRECO_FRETE_FAIXA_KM KM ON KM.ID_PRECO_FRETE_DESTINO_FROTA = PF.ID_PRECO_FRETE_DESTINO_FROTA\n"
               "   AND KM.FAIXA_KM_INICIAL <= :DISTANCIA AND KM.FAIXA_KM_FINAL >= :DISTANCIA\n"
               " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND %2\n")
        .arg(calculo, condicao);
}

// Joins three branches whose conditions on TRANSBORDO_CARGA and POSSUI_ROMANEIO_TRANSBORDO exclude
// each other, so UNION ALL cannot return the same load list from two of them. With both at 0 or
// null, the normal calculation applies to the orders' sectors. With only the second set,
// ID_CALCULO_TRANSBORDO applies to the load list's own sector. With the first set,
// ID_CALCULO_TRANSBORDO applies to the orders' sectors, whatever the second holds.
QString tabelaPreco()
{
    // The sectors of the orders of this load list and of those grouped under it: the load
    // list's own, else the client's.
    const QString setoresPedidos = QStringLiteral(
        "PI.ID_SETOR_ENTREGA IN (SELECT NVL(R2.ID_SETOR_ENTREGA, CL.ID_SETOR_ENTREGA) FROM NOVRA_VEN.PEDIDO P\n"
        "      JOIN NOVRA_VEN.ROMANEIO R2 ON R2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "      LEFT JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "     WHERE R2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR R2.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)");
    const QString semTransbordo = QStringLiteral("NVL(R.TRANSBORDO_CARGA, 0) = 0");
    const QString uniao =
        ramoTabela(QStringLiteral("ID_CALCULO_FRETE"), semTransbordo + QStringLiteral(" AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0 AND ") + setoresPedidos)
        + QStringLiteral("UNION ALL\n")
        + ramoTabela(QStringLiteral("ID_CALCULO_TRANSBORDO"),
                     semTransbordo + QStringLiteral(" AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) <> 0 AND PI.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA"))
        + QStringLiteral("UNION ALL\n")
        + ramoTabela(QStringLiteral("ID_CALCULO_TRANSBORDO"), QStringLiteral("NVL(R.TRANSBORDO_CARGA, 0) <> 0 AND ") + setoresPedidos);
    // Both bonuses pay for the kilometres beyond the start of the band, and the weight bonus also
    // needs a gross weight above a non-zero PESO_MAXIMO. For 120 km in a band starting at 100,
    // rates of 2 and 0.5, a limit of 10000 and a gross weight of 12000, BONUS_KM is 2 * 20 = 40
    // and BONUS_PESO 0.5 * 20 = 10; a VALOR of 1000 then totals 1050. The nesting lets the outer
    // SELECT add up the bonus columns by name.
    return QStringLiteral(
               "SELECT /*PRG#4407*/ Y.*, Y.VALOR + Y.BONUS_KM + Y.BONUS_PESO VALOR_TOTAL_FRETE FROM (\n"
               "SELECT X.*,\n"
               "       CASE WHEN X.FAIXA_KM_INICIAL < :DISTANCIA THEN X.VALOR_BONUS_KM * (:DISTANCIA - X.FAIXA_KM_INICIAL) ELSE 0 END BONUS_KM,\n"
               "       CASE WHEN X.PESO_MAXIMO > 0 AND X.PESO_MAXIMO < X.PESO_BRUTO_ROMANEIO\n"
               "            THEN X.VALOR_BONUS_KM_PESO * (:DISTANCIA - X.FAIXA_KM_INICIAL) ELSE 0 END BONUS_PESO\n"
               "  FROM (\n%1) X) Y")
        .arg(uniao);
}

// The label starts without a caption; MostraTabelaFrete fills it in. Its parent widget owns it.
TLabel *rotulo(QWidget *pai, const QString &nome)
{
    auto *l = new TLabel(pai);
    l->setObjectName(nome);
    return l;
}

}  // namespace

// For example, 12500 gives "(Acima Peso Combinado 12.500,000 Kg)".
QString TF_Faturamento_Detalhe_Romaneio::LabelPesoAcima(double pesoMaximo)
{
    // Dots between thousands and a comma before the three decimals, whatever the machine's locale.
    return QStringLiteral("(Acima Peso Combinado ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pesoMaximo, 'f', 3).trimmed()
           + QStringLiteral(" Kg)");
}

// Must run before ReabreTabelaPreco and MostraTabelaFrete, which use the query and labels created
// here. It needs pFrete and pgc_dados_gerais to exist already. The box takes the whole of row
// linha in the caller's grid.
void TF_Faturamento_Detalhe_Romaneio::criaTabelaFrete(QGridLayout *g, int linha)
{
    Q_TabelaPreco = NovaQuery(this, QStringLiteral("Q_TabelaPreco"), tabelaPreco());
    gbTabelaFrete = new TGroupBox(pFrete, QStringLiteral("Tabela Frete"));
    gbTabelaFrete->setObjectName(QStringLiteral("gbTabelaFrete"));
    auto *t = new QGridLayout(gbTabelaFrete);
    t->addWidget(new TLabel(gbTabelaFrete, QStringLiteral("Tabela")), 0, 0);
    lblTabela = rotulo(gbTabelaFrete, QStringLiteral("lblTabela"));
    t->addWidget(lblTabela, 0, 1);
    lblTabelaValor = rotulo(gbTabelaFrete, QStringLiteral("lblTabelaValor"));
    t->addWidget(lblTabelaValor, 0, 2);
    lblTabelaTipoValor = rotulo(gbTabelaFrete, QStringLiteral("lblTabelaTipoValor"));
    t->addWidget(lblTabelaTipoValor, 0, 3);
    lblTabelaFator = rotulo(gbTabelaFrete, QStringLiteral("lblTabelaFator"));
    t->addWidget(lblTabelaFator, 0, 4);
    t->addWidget(new TLabel(gbTabelaFrete, QStringLiteral("Tipo Frota")), 1, 0);
    lblTipoFrota = rotulo(gbTabelaFrete, QStringLiteral("lblTipoFrota"));
    t->addWidget(lblTipoFrota, 1, 1);
    t->addWidget(new TLabel(gbTabelaFrete, QStringLiteral("Capacidade Kg")), 2, 0);
    lblCapacidadeKg = rotulo(gbTabelaFrete, QStringLiteral("lblCapacidadeKg"));
    t->addWidget(lblCapacidadeKg, 2, 1);
    pnlBonus = new TPanel(gbTabelaFrete);
    pnlBonus->setObjectName(QStringLiteral("pnlBonus"));
    auto *b = new QGridLayout(pnlBonus);
    int i = 0;
    // Each entry holds the address of a label member, so the loop can store the new label there
    // while laying out rows 0 to 3.
    for (auto [caption, alvo, nome] : {std::tuple{"Valor Fechado", &lblValorFechado, "lblValorFechado"},
                                       std::tuple{"Bônus KM", &lblBonusKm, "lblBonusKm"},
                                       std::tuple{"Bônus Peso", &lblBonusPeso, "lblBonusPeso"},
                                       std::tuple{"Total Frete", &lblTotalFreteTabela, "lblTotalFreteTabela"}}) {
        // The captions are narrow literals with accented letters, hence the UTF-8 conversion; the
        // object names are plain ASCII.
        b->addWidget(new TLabel(pnlBonus, QString::fromUtf8(caption)), i, 0);
        *alvo = rotulo(pnlBonus, QString::fromLatin1(nome));
        b->addWidget(*alvo, i++, 1);
    }
    lblPesoAcima = rotulo(pnlBonus, QStringLiteral("lblPesoAcima"));
    // Row 2 is the "Bônus Peso" row, so the weight limit stands beside the bonus it explains.
    b->addWidget(lblPesoAcima, 2, 2);
    t->addWidget(pnlBonus, 3, 0, 1, -1);
    // Stays hidden until MostraTabelaFrete meets a table with bonus.
    pnlBonus->setVisible(false);
    g->addWidget(gbTabelaFrete, linha, 0, 1, -1);
    pgc_dados_gerais->OnChange = [this](QObject *s) { pgc_dados_geraisChange(s); };
}

// Reopens the three queries in order of dependence: weights and distance come first because their
// results are parameters of the price query. Each is closed before its parameters change, so that
// opening it runs it again with the new values.
void TF_Faturamento_Detalhe_Romaneio::ReabreTabelaPreco()
{
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_PesoBruto->Open();
    Q_Distancia_km->Close();
    Q_Distancia_km->ParamByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetValue(Romaneio()->FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->Value());
    Q_Distancia_km->Open();
    Q_TabelaPreco->Close();
    Q_TabelaPreco->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    // A sector without a distance row counts as 0 km, which only matches a band starting at 0 or
    // below and earns no distance bonus.
    Q_TabelaPreco->ParamByName(QStringLiteral("DISTANCIA"))->SetAsFloat(Q_Distancia_km->IsEmpty() ? 0.0 : Q_Distancia_km->Fields(0)->AsFloat());
    Q_TabelaPreco->ParamByName(QStringLiteral("PESO_BRUTO"))->SetAsFloat(Q_PesoBruto->FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat());
    Q_TabelaPreco->ParamByName(QStringLiteral("PESO_LIQUIDO"))->SetAsFloat(Q_PesoBruto->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat());
    Q_TabelaPreco->Open();
}

// Shows the current row of Q_TabelaPreco without reopening it, so callers that need fresh prices
// call ReabreTabelaPreco first. Captions are filled for every layout; the layout then decides
// which of the panels and labels are visible.
void TF_Faturamento_Detalhe_Romaneio::MostraTabelaFrete(TLayoutTabela layout)
{
    // A closed or empty query blanks the captions. It also leaves tipo empty, so the type tests
    // below fail and no field is read from a missing row.
    const bool vazio = !Q_TabelaPreco->Active() || Q_TabelaPreco->IsEmpty();
    auto f = [this](const char *c) { return Q_TabelaPreco->FieldByName(QString::fromLatin1(c)); };
    const QString tipo = vazio ? QString() : f("TIPO_VALOR")->AsString();
    const QString valores = QStringLiteral("##,###,##0.00");
    auto valor = [&](const char *c) { return vazio ? QString() : FormatFloat(valores, f(c)->AsFloat()); };
    lblTabela->SetCaption(vazio ? QString() : f("DESCRICAO_TABELA")->AsString());
    lblTabelaValor->SetCaption(valor("VALOR"));
    lblTabelaTipoValor->SetCaption(vazio ? QString() : f("DESCRICAO_TIPO_VALOR")->AsString());
    lblTipoFrota->SetCaption(vazio ? QString() : f("DESCRICAO_FROTA")->AsString());
    // With a vehicle on the load list the capacity is that of the vehicle itself, otherwise that
    // of its fleet type.
    const bool comVeiculo = Romaneio()->FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsFloat() > 0;
    lblCapacidadeKg->SetCaption(vazio ? QString() : FormatFloat(QStringLiteral(",0.000"), f(comVeiculo ? "CAPACIDADE_CARGA" : "CAPACIDADE_KG")->AsFloat()));
    QString fator;
    // Only distance-band tables show a factor, and only for TIPO 'R' or 'C'. A factor of 2 with
    // 'C' reads "- Fator:2 Capacidade Frota"; any other TIPO leaves the text empty and the label
    // hidden.
    if (tipo == QLatin1String("M")) {
        const QString n = FormatFloat(QStringLiteral("0.####"), f("FATOR")->AsFloat());
        if (f("TIPO")->AsString() == QLatin1String("R"))
            fator = QStringLiteral("- Fator:") + n + QStringLiteral(" Peso Real(Bruto) qdo acima da capacidade");
        else if (f("TIPO")->AsString() == QLatin1String("C"))
            fator = QStringLiteral("- Fator:") + n + QStringLiteral(" Capacidade Frota");
    }
    lblTabelaFator->SetCaption(fator);
    lblTabelaFator->setVisible(!fator.isEmpty());
    lblValorFechado->SetCaption(valor("VALOR"));
    lblBonusKm->SetCaption(valor("BONUS_KM"));
    lblBonusPeso->SetCaption(valor("BONUS_PESO"));
    lblTotalFreteTabela->SetCaption(valor("VALOR_TOTAL_FRETE"));
    lblPesoAcima->SetCaption(vazio ? QString() : LabelPesoAcima(f("PESO_MAXIMO")->AsFloat()));
    // Dados refreshes the texts and the factor label only; the bonus panel, value and type labels
    // keep the visibility the last layout gave them.
    if (layout == TLayoutTabela::Dados)
        return;
    // 'FB' is the closed value with bonus. The query's description CASE has no entry for it, so
    // its type description comes back empty.
    const bool bonus = tipo == QLatin1String("FB");
    pnlBonus->setVisible(bonus);
    if (layout == TLayoutTabela::Botoes) {
        // The bonus panel already shows the closed value, so the two labels on the first row give
        // way to it and return for other types.
        lblTabelaValor->setVisible(!bonus);
        lblTabelaTipoValor->setVisible(!bonus);
    } else {
        // This layout only hides: the value label goes every time and the type label unless the
        // table is by distance band. Neither is turned back on here; the Botoes layout does that.
        lblTabelaValor->setVisible(false);
        if (tipo != QLatin1String("M"))
            lblTabelaTipoValor->setVisible(false);
    }
}

void TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange(QObject *)
{
    // Tests whether the Frete tab is available, not which page was chosen, so with the tab visible
    // any page change refreshes the box. With it hidden, nothing is saved or queried.
    if (!TBS_frete->TabVisible())
        return;
    // Comes before the requery because Q_TabelaPreco reads the load list from the database table,
    // not from the dataset on screen.
    GravaRomaneioFrete();
    ReabreTabelaPreco();
    MostraTabelaFrete(TLayoutTabela::Pagina);
}
