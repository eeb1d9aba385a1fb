// The truck weighing check of the billing run: the weighing's net weight against the gross weight
// shipped on its load lists, the difference recorded on them, and its release by an authorised
// user with a justification that is stored and e-mailed to the user's superiors.
#include "billing/U_Faturamento_Pesagem.h"

#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "framework/U_Login_Confirmacao.h"
#include "module/U_NOVRA.h"
#include "net/SmtpClient.h"
#include "vcl/Dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

// VerificaDiferencaPeso is the entry point: it loads the weighing, the totals of its load lists
// and the vehicle limits, records the difference, and reads the load list back to see whether a
// release is still needed. If so, TF_VerificaPeso shows the figures, and its release button checks
// a user's right and hands a filled TDadosJustificativa to the justification form. An mrOk there
// travels back through both dialogs and becomes the true that lets billing go on. The dialogs read
// the workspace's queries through F_Faturamento, so criaDadosPesagem must have run and the queries
// must be open before they show.
TF_VerificaPeso *F_VerificaPeso = nullptr;

namespace {

// Items of every load list the weighing carries: the load list's group and the load lists with the
// same weighing. Hooks count only for carcass-rail lines; pallets for every item row.
const char *const kItensPesagem =
    "  FROM NOVRA_VEN.ITEM_PEDIDO I\n"
    "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    "  JOIN NOVRA_VEN.ROMANEIO RX ON RX.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA\n"
    "  LEFT JOIN NOVRA_VEN.PARAMETROS PX ON PX.CODIGO_EMPRESA = RX.CODIGO_EMPRESA\n"
    " WHERE I.EXPEDIDO = 1 AND P.EXPEDIDO = 1\n"
    "   AND (NVL(RX.SEQUENCIAL_ROMANEIO_MESTRE, RX.SEQUENCIAL_ROMANEIO) = R.SEQUENCIAL_ROMANEIO OR RX.ID_PESAGEM = R.ID_PESAGEM)";

// Builds a scalar subselect that adds up expressao over the items in kItensPesagem. It refers to
// the alias R, so it works only inside a query that exposes the load list under that name. NVL
// turns a sum over no rows into 0, and condicao, when given, is added to the filter with AND.
QString soma(const QString &expressao, const QString &condicao = QString())
{
    return QStringLiteral("(SELECT NVL(SUM(%1), 0)\n").arg(expressao) + QLatin1String(kItensPesagem)
           + (condicao.isEmpty() ? QString() : QStringLiteral("\n   AND ") + condicao) + QStringLiteral(")");
}

// The expression uses the aliases L, RX and PX from kItensPesagem, so it is usable only through
// soma. With 10 hooks of 2.5 kg average, a rail line gives 25 and another line gives 0. Missing
// counts or averages also give 0.
const QString kGancho = QStringLiteral("CASE WHEN L.LOCAL_EMBARQUE = 2 THEN NVL(RX.QUANTIDADE_GANCHO, 0) * NVL(PX.PESO_MEDIO_GANCHO, 0) ELSE 0 END");
const QString kPallet = QStringLiteral("NVL(RX.QUANTIDADE_PALLET, 0) * NVL(PX.PESO_MEDIO_PALLET, 0)");

QString sqlPesagem()
{
    // Gross weight here means the item's own gross weight plus hooks and pallets.
    const QString bruto = QStringLiteral("NVL(I.QUANTIDADE_PESO_BRUTO, 0) + ") + kGancho + QStringLiteral(" + ") + kPallet;
    // Leaves the hooks out, because this sum is filtered to LOCAL_EMBARQUE = 1, where kGancho
    // would be 0 anyway.
    const QString brutoLocal1 = QStringLiteral("NVL(I.QUANTIDADE_PESO_BRUTO, 0) + ") + kPallet;
    // The inner query X gathers the figures and the outer one derives the per-location differences
    // from them. Take tare 8000, partial gross 12000 at location 1 and gross 20000 at location 2,
    // with 3950 and 7900 shipped. Caixaria is then 12000 - 8000 - 3950 = 50 and Tendal 20000 -
    // 12000 - 7900 = 100. Without a partial weighing both are 0. A load list that has a master, or
    // has no weighing, returns no row.
    return QStringLiteral("SELECT /*PRG#8978*/ X.*,\n"
                          "       CASE WHEN NVL(X.PESO_BRUTO_PARCIAL, 0) > 0 THEN 1 ELSE 0 END PESAGEM_LOCAL_EMBARQUE,\n"
                          "       CASE WHEN NVL(X.PESO_BRUTO_PARCIAL, 0) = 0 THEN 0 ELSE\n"
                          "         CASE WHEN X.LOCAL_PESAGEM_PARCIAL = 1 THEN NVL(X.PESO_BRUTO_PARCIAL, 0) - NVL(X.TARA_PESAGEM, 0) - X.PESO_ROMANEIO_CAIXARIA ELSE 0 END\n"
                          "       + CASE WHEN X.LOCAL_PESAGEM_FINAL = 1 THEN NVL(X.PESO_BRUTO_PESAGEM, 0) - NVL(X.PESO_BRUTO_PARCIAL, 0) - X.PESO_ROMANEIO_CAIXARIA ELSE 0 END\n"
                          "       END DIFERENCA_PESO_CAIXARIA,\n"
                          "       CASE WHEN NVL(X.PESO_BRUTO_PARCIAL, 0) = 0 THEN 0 ELSE\n"
                          "         CASE WHEN X.LOCAL_PESAGEM_PARCIAL = 2 THEN NVL(X.PESO_BRUTO_PARCIAL, 0) - NVL(X.TARA_PESAGEM, 0) - X.PESO_ROMANEIO_TENDAL ELSE 0 END\n"
                          "       + CASE WHEN X.LOCAL_PESAGEM_FINAL = 2 THEN NVL(X.PESO_BRUTO_PESAGEM, 0) - NVL(X.PESO_BRUTO_PARCIAL, 0) - X.PESO_ROMANEIO_TENDAL ELSE 0 END\n"
                          "       END DIFERENCA_PESO_TENDAL\n"
                          "  FROM (\n"
                          "SELECT R.ID_PESAGEM, R.SEQUENCIAL_ROMANEIO,\n"
                          "       PE.ID_PESAGEM || ' - ' || PE.PLACA || ' - ' || TO_CHAR(PE.DATA_PESO_BRUTO, 'DD/MM/YYYY') PESAGEM,\n"
                          "       PE.PESO_LIQUIDO PESO_LIQUIDO_PESAGEM, PE.TARA TARA_PESAGEM, PE.PESO_BRUTO PESO_BRUTO_PESAGEM,\n"
                          "       R.SEQUENCIAL_ROMANEIO || ' - ' || TO_CHAR(NVL(R.DATA_SAIDA, R.DATA), 'DD/MM/YYYY') ROMANEIO, R.DIFERENCA_PESO,\n"
                          "       PE.LOCAL_PESAGEM_PARCIAL, PE.PESO_BRUTO_PARCIAL, PE.LOCAL_PESAGEM_FINAL, PE.PESO_BRUTO_FINAL,\n")
           + soma(kGancho) + QStringLiteral(" QUANTIDADE_GANCHO,\n") + soma(kPallet) + QStringLiteral(" QUANTIDADE_PALLET,\n")
           + soma(QStringLiteral("NVL(I.QUANTIDADE_EXPEDIDO, 0)")) + QStringLiteral(" QTDE_CAIXAS_ROMANEIO,\n")
           + soma(QStringLiteral("NVL(I.QUANTIDADE_PESO, 0)")) + QStringLiteral(" PESO_LIQUIDO_ROMANEIO,\n") + soma(bruto)
           + QStringLiteral(" PESO_BRUTO_ROMANEIO,\n") + soma(brutoLocal1, QStringLiteral("L.LOCAL_EMBARQUE = 1"))
           + QStringLiteral(" PESO_ROMANEIO_CAIXARIA,\n") + soma(bruto, QStringLiteral("L.LOCAL_EMBARQUE = 2"))
           + QStringLiteral(" PESO_ROMANEIO_TENDAL\n"
                            "  FROM NOVRA_VEN.ROMANEIO R\n"
                            "  JOIN NOVRA_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM\n"
                            "  LEFT JOIN NOVRA_PEC.CATEGORIA_PESAGEM CPE ON CPE.ID_CATEGORIA_PESAGEM = PE.ID_CATEGORIA_PESAGEM\n"
                            " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.SEQUENCIAL_ROMANEIO_MESTRE IS NULL) X");
}

// Per load list of the weighing (those without a master and the ones grouped under them).
QString sqlPesoRomaneios()
{
    // Correlated to the load list RX of the query below. A null EXPEDIDO counts as shipped here,
    // while kItensPesagem demands a stored 1.
    const QString itens = QStringLiteral("FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                         "  WHERE P.SEQUENCIAL_ROMANEIO = RX.SEQUENCIAL_ROMANEIO AND NVL(I.EXPEDIDO, 1) = 1 AND NVL(P.EXPEDIDO, 1) = 1");
    // Y has one row per load list, so hooks and pallets enter once for each list. Items of 9800 kg
    // with 100 kg of hooks and 150 kg of pallets give a PESO_TOTAL_EXPEDIDO of 10050. The outer
    // sums have no GROUP BY, so one row comes back even when no load list matches, with zeros. The
    // single arg() call fills all three %1 markers.
    return QStringLiteral("SELECT /*PRG#8978*/ NVL(SUM(Y.GANCHO), 0) PESO_TOTAL_GANCHO, NVL(SUM(Y.PALLET), 0) PESO_TOTAL_PALLET,\n"
                          "       NVL(SUM(Y.QE), 0) QUANTIDADE_EXPEDIDO, NVL(SUM(Y.QP), 0) QUANTIDADE_PESO, NVL(SUM(Y.DIFERENCA), 0) DIFERENCA_PESO,\n"
                          "       NVL(SUM(Y.QB), 0) + NVL(SUM(Y.GANCHO), 0) + NVL(SUM(Y.PALLET), 0) PESO_TOTAL_EXPEDIDO,\n"
                          "       SUBSTR(NOVRA_VEN.CONCATENA_ROMANEIO(:ID_PESAGEM), 1, 200) ROMANEIO\n"
                          "  FROM (SELECT RX.SEQUENCIAL_ROMANEIO, NVL(RX.DIFERENCA_PESO, 0) DIFERENCA,\n"
                          "               NVL(RX.QUANTIDADE_GANCHO, 0) * NVL(PX.PESO_MEDIO_GANCHO, 0) GANCHO,\n"
                          "               NVL(RX.QUANTIDADE_PALLET, 0) * NVL(PX.PESO_MEDIO_PALLET, 0) PALLET,\n"
                          "               (SELECT NVL(SUM(I.QUANTIDADE_EXPEDIDO), 0) %1) QE,\n"
                          "               (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) %1) QP,\n"
                          "               (SELECT NVL(SUM(I.QUANTIDADE_PESO_BRUTO), 0) %1) QB\n"
                          "          FROM NOVRA_VEN.ROMANEIO RX\n"
                          "          LEFT JOIN NOVRA_VEN.PARAMETROS PX ON PX.CODIGO_EMPRESA = RX.CODIGO_EMPRESA\n"
                          "         WHERE (RX.ID_PESAGEM = :ID_PESAGEM AND RX.SEQUENCIAL_ROMANEIO_MESTRE IS NULL)\n"
                          "            OR RX.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT M.SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO M\n"
                          "                                                  WHERE M.ID_PESAGEM = :ID_PESAGEM AND M.SEQUENCIAL_ROMANEIO_MESTRE IS NULL)) Y")
        .arg(itens);
}

QString sqlPesoTipoFrota()
{
    // Only a fleet type with both limits above zero qualifies; otherwise the result is empty and
    // LimitesPeso falls back to the general parameters. Several load lists may share the weighing,
    // and the ordering makes the lowest-numbered one supply the row that is read.
    return QStringLiteral("SELECT /*PRG#8978*/ TF.PESO_MAXIMO_FROTA_BALANCAO, TF.PESO_MINIMO_FROTA_BALANCAO\n"
                          "  FROM NOVRA_VEN.ROMANEIO R\n"
                          "  JOIN NOVRA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
                          "  JOIN NOVRA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO\n"
                          " WHERE R.ID_PESAGEM = :ID_PESAGEM AND TF.PESO_MAXIMO_FROTA_BALANCAO > 0 AND TF.PESO_MINIMO_FROTA_BALANCAO > 0\n"
                          " ORDER BY R.SEQUENCIAL_ROMANEIO");
}

// Names the query does not have are skipped. Setting a format also changes how texto() renders the
// field: it is then read as a number, so give formats to numeric fields only.
void formata(TQuery *q, const QStringList &campos, const QString &formato)
{
    for (const QString &c : campos)
        if (TField *f = q->FindField(c))
            f->DisplayFormat = formato;
}

// A null, closed or empty query and an unknown field all give 0, so callers can calculate without
// checks but cannot tell "no data" from a real zero.
double valor(TQuery *q, const char *campo)
{
    if (!q || !q->Active() || q->IsEmpty())
        return 0;
    TField *f = q->FindField(QString::fromLatin1(campo));
    return f ? f->AsFloat() : 0;
}

QString texto(TQuery *q, const QString &campo)
{
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    TField *f = q->FindField(campo);
    if (!f)
        return QString();
    // A null skips the numeric formatting and goes to AsString, so it is not shown as a formatted
    // zero.
    if (!f->DisplayFormat.isEmpty() && !f->IsNull())
        return FormatFloat(f->DisplayFormat, f->AsFloat());
    return f->AsString();
}

}  // namespace

// ---- the workspace's side ----------------------------------------------------------------------

void TF_Faturamento::criaDadosPesagem(const std::function<TQuery *(const QString &name, const QString &sql)> &query)
{
    // These three queries back the check and both dialogs, so this setup must come before any call
    // to VerificaDiferencaPeso.
    Q_Pesagem = query(QStringLiteral("Q_Pesagem"), sqlPesagem());
    Q_Pesagem->AfterOpen = [](TDataSet *ds) {
        // The downcast holds because the handler is attached to this very TQuery; the same goes
        // for the two handlers below.
        auto *q = static_cast<TQuery *>(ds);
        formata(q, {QStringLiteral("QUANTIDADE_GANCHO"), QStringLiteral("QUANTIDADE_PALLET")}, QStringLiteral("##,##0.000"));
        formata(q, {QStringLiteral("PESO_LIQUIDO_PESAGEM"), QStringLiteral("TARA_PESAGEM"), QStringLiteral("PESO_BRUTO_PESAGEM")},
                QStringLiteral("###,###,##0"));
        formata(q, {QStringLiteral("QTDE_CAIXAS_ROMANEIO")}, QStringLiteral("##,##0"));
        formata(q,
                {QStringLiteral("PESO_LIQUIDO_ROMANEIO"), QStringLiteral("PESO_BRUTO_ROMANEIO"), QStringLiteral("DIFERENCA_PESO"),
                 QStringLiteral("DIFERENCA_PESO_CAIXARIA"), QStringLiteral("DIFERENCA_PESO_TENDAL")},
                QStringLiteral("###,###,##0.000"));
    };
    Q_PesoRomaneios = query(QStringLiteral("Q_PesoRomaneios"), sqlPesoRomaneios());
    Q_PesoRomaneios->AfterOpen = [](TDataSet *ds) {
        auto *q = static_cast<TQuery *>(ds);
        formata(q, {QStringLiteral("PESO_TOTAL_GANCHO"), QStringLiteral("PESO_TOTAL_PALLET")}, QStringLiteral("##,##0.000"));
        formata(q, {QStringLiteral("QUANTIDADE_EXPEDIDO")}, QStringLiteral("##,##0"));
        formata(q, {QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("PESO_TOTAL_EXPEDIDO")}, QStringLiteral("###,###,##0.000"));
    };
    Q_PesoTipoFrota = query(QStringLiteral("Q_PesoTipoFrota"), sqlPesoTipoFrota());
    Q_PesoTipoFrota->AfterOpen = [](TDataSet *ds) {
        formata(static_cast<TQuery *>(ds), {QStringLiteral("PESO_MAXIMO_FROTA_BALANCAO"), QStringLiteral("PESO_MINIMO_FROTA_BALANCAO")},
                QStringLiteral("##,##0"));
    };
    // Created with the workspace as owner. They expose the weighing and the load list totals to
    // data-aware users; the dialogs here read the queries directly.
    DsPesagem = new TDataSource(this);
    DsPesagem->SetName(QStringLiteral("DsPesagem"));
    DsPesagem->SetDataSet(Q_Pesagem);
    DsPesoRomaneios = new TDataSource(this);
    DsPesoRomaneios->SetName(QStringLiteral("DsPesoRomaneios"));
    DsPesoRomaneios->SetDataSet(Q_PesoRomaneios);
}

void TF_Faturamento::LimitesPeso(double &maior, double &menor)
{
    // Both limits come from the same source and are not mixed between vehicle and parameters.
    // Q_PesoTipoFrota must already be open for the current weighing, or the general values are
    // used. Both are positive amounts; the caller negates menor for the lower bound.
    if (Q_PesoTipoFrota->Active() && !Q_PesoTipoFrota->IsEmpty()) {
        maior = valor(Q_PesoTipoFrota, "PESO_MAXIMO_FROTA_BALANCAO");
        menor = valor(Q_PesoTipoFrota, "PESO_MINIMO_FROTA_BALANCAO");
    } else {
        maior = valor(Q_Parametros, "PESO_MAXIMO_BALANCAO");
        menor = valor(Q_Parametros, "PESO_MINIMO_BALANCAO");
    }
}

void TF_Faturamento::GravaDiferencaPeso(double diferenca, double idPesagem)
{
    // Committed at once, before the billing asks for its confirmation; released load lists keep theirs.
    auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG#8978*/ NOVRA_VEN.ROMANEIO SET DIFERENCA_PESO = :DIFERENCA, USUARIO_LIBERACAO_PESO = NULL,\n"
                                         "       DATA_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL\n"
                                         " WHERE ID_PESAGEM = :ID_PESAGEM AND DATA_LIBERACAO_PESO IS NULL"));
    // A zero is written as well, which clears a difference left by an earlier check once the
    // weights are back within the limits.
    q->ParamByName(QStringLiteral("DIFERENCA"))->SetAsFloat(diferenca);
    q->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(idPesagem);
    q->ExecSQL();
}

// Returns true when billing may go on: the difference is within limits, has been released already,
// or the user releases it now in the dialog.
bool TF_Faturamento::VerificaDiferencaPeso(double romaneio)
{
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    Q_Pesagem->Open();
    // The other two queries need this id, so Q_Pesagem has to be opened first. It is 0 when the
    // load list has no weighing row of its own, and the pending test below then lets the load list
    // pass.
    const double idPesagem = valor(Q_Pesagem, "ID_PESAGEM");
    Q_PesoRomaneios->Close();
    Q_PesoRomaneios->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(idPesagem);
    Q_PesoRomaneios->Open();
    Q_PesoTipoFrota->Close();
    Q_PesoTipoFrota->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(idPesagem);
    Q_PesoTipoFrota->Open();
    double maior = 0, menor = 0;
    LimitesPeso(maior, menor);
    // Positive when the scale shows more than the load lists account for: 10200 net against 10050
    // shipped gives 150.
    const double diferenca = valor(Q_Pesagem, "PESO_LIQUIDO_PESAGEM") - valor(Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    // The limits themselves are still accepted. With maior 100 and menor 50, a difference of 150
    // is outside, 100 and -50 are inside, and -51 is outside.
    const bool fora = diferenca > maior || diferenca < -menor;
    GravaDiferencaPeso(fora ? diferenca : 0, idPesagem);

    // The decision rests on the stored row and not on fora, because a load list released earlier
    // was skipped by the update and keeps its release data. It must not ask for a second release.
    auto r = NovaConsulta(QStringLiteral("SELECT DIFERENCA_PESO, ID_PESAGEM, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO\n"
                                         "  FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    r->ParamByName(QStringLiteral("ROMANEIO"))->SetAsInteger(int(romaneio));
    r->Open();
    if (r->IsEmpty())
        return true;
    // Pending means a recorded difference, a real weighing, and neither a releasing user nor a
    // justification.
    const bool pendente = r->Fields(0)->AsFloat() != 0 && !r->Fields(1)->IsNull() && r->Fields(1)->AsFloat() != 0 && r->Fields(2)->IsNull()
                          && r->Fields(3)->IsNull();
    if (!pendente)
        return true;
    std::unique_ptr<TF_VerificaPeso> forma(CreateForm<TF_VerificaPeso>());
    // Declared after forma, so it is destroyed first: the global is cleared before the dialog is
    // deleted, also when ShowModal throws.
    struct Global {
        ~Global() { F_VerificaPeso = nullptr; }
    } global;
    F_VerificaPeso = forma.get();
    // Closing the dialog in any way other than a completed release returns false and holds the
    // billing back.
    return forma->ShowModal() == mrOk;
}

// ---- "Verificação de Pesos" --------------------------------------------------------------------

TF_VerificaPeso::TF_VerificaPeso(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_VerificaPeso"));
    SetCaption(QStringLiteral("Verificação de Pesos"));
    auto *layout = new QVBoxLayout(Panel_Client);
    // Adds a group of caption and value rows and registers each value label in valores under its
    // field name. A suffix is appended to the key after '@', which tells FormShow which query to
    // read, and to the object name, which keeps names distinct.
    auto grupo = [&](const QString &titulo, const QList<QPair<QString, QString>> &linhas, const QString &sufixo = QString()) {
        auto *g = new TGroupBox(Panel_Client, titulo);
        auto *f = new QFormLayout(g);
        for (const auto &l : linhas) {
            auto *v = new TLabel(g);
            v->setObjectName(QStringLiteral("lbl_") + l.second + (sufixo.isEmpty() ? QString() : QStringLiteral("_") + sufixo));
            f->addRow(l.first, v);
            valores << qMakePair(l.second + (sufixo.isEmpty() ? QString() : QLatin1Char('@') + sufixo), v);
        }
        layout->addWidget(g);
        return g;
    };
    grupo(QStringLiteral("Pesagem"), {{QStringLiteral("Pesagem"), QStringLiteral("PESAGEM")},
                                      {QStringLiteral("Peso Líquido"), QStringLiteral("PESO_LIQUIDO_PESAGEM")},
                                      {QStringLiteral("Tara"), QStringLiteral("TARA_PESAGEM")},
                                      {QStringLiteral("Peso Bruto"), QStringLiteral("PESO_BRUTO_PESAGEM")}});
    grupo(QStringLiteral("Romaneio a Faturar"), {{QStringLiteral("Romaneio"), QStringLiteral("ROMANEIO")},
                                                 {QStringLiteral("Peso Líquido"), QStringLiteral("PESO_LIQUIDO_ROMANEIO")},
                                                 {QStringLiteral("Qtde. Caixas"), QStringLiteral("QTDE_CAIXAS_ROMANEIO")},
                                                 {QStringLiteral("Peso Bruto"), QStringLiteral("PESO_BRUTO_ROMANEIO")},
                                                 {QStringLiteral("Peso Ganchos"), QStringLiteral("QUANTIDADE_GANCHO")},
                                                 {QStringLiteral("Peso Pallet"), QStringLiteral("QUANTIDADE_PALLET")}});
    // The "R" suffix sends these rows to Q_PesoRomaneios. It is needed because ROMANEIO exists in
    // both queries: the key "ROMANEIO" shows the load list being billed, "ROMANEIO@R" the list of
    // all that share the weighing.
    grupo(QStringLiteral("Romaneios da Mesma Pesagem"), {{QStringLiteral("Peso Ganchos"), QStringLiteral("PESO_TOTAL_GANCHO")},
                                                         {QStringLiteral("Peso Líquido"), QStringLiteral("QUANTIDADE_PESO")},
                                                         {QStringLiteral("Peso Pallet"), QStringLiteral("PESO_TOTAL_PALLET")},
                                                         {QStringLiteral("Qtde. Caixas"), QStringLiteral("QUANTIDADE_EXPEDIDO")},
                                                         {QStringLiteral("Peso Bruto"), QStringLiteral("PESO_TOTAL_EXPEDIDO")},
                                                         {QStringLiteral("Romaneios"), QStringLiteral("ROMANEIO")}},
          QStringLiteral("R"));
    // This group and gbDiferencaLocalEmbarque are alternatives; FormShow makes just one of them
    // visible.
    gbDiferenca = new TGroupBox(Panel_Client, QStringLiteral("Diferença"));
    gbDiferenca->setObjectName(QStringLiteral("gbDiferenca"));
    auto *d = new QVBoxLayout(gbDiferenca);
    d->addWidget(new TLabel(gbDiferenca, QStringLiteral("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)")));
    lbl_dif_peso_bruto = new TLabel(gbDiferenca);
    lbl_dif_peso_bruto->setObjectName(QStringLiteral("lbl_dif_peso_bruto"));
    d->addWidget(lbl_dif_peso_bruto);
    layout->addWidget(gbDiferenca);
    gbDiferencaLocalEmbarque = grupo(QStringLiteral("Diferença"), {{QStringLiteral("Caixaria"), QStringLiteral("DIFERENCA_PESO_CAIXARIA")},
                                                                    {QStringLiteral("Tendal"), QStringLiteral("DIFERENCA_PESO_TENDAL")},
                                                                    {QStringLiteral("Total"), QStringLiteral("DIFERENCA_PESO")}});
    gbDiferencaLocalEmbarque->setObjectName(QStringLiteral("gbDiferencaLocalEmbarque"));
    btnLiberarDivergencia = new TButton(Panel_Client, QStringLiteral("Liberar Divergência"));
    btnLiberarDivergencia->setObjectName(QStringLiteral("btnLiberarDivergencia"));
    layout->addWidget(btnLiberarDivergencia);
    btnLiberarDivergencia->OnClick = [this](QObject *s) { btnLiberarDivergenciaClick(s); };
    resize(460, 640);
}

void TF_VerificaPeso::FormShow()
{
    TF_Single_Form5::FormShow();
    // The queries are read as VerificaDiferencaPeso left them; nothing is opened here.
    TQuery *pesagem = F_Faturamento->Q_Pesagem;
    TQuery *romaneios = F_Faturamento->Q_PesoRomaneios;
    for (const auto &v : valores) {
        const bool deRomaneios = v.first.endsWith(QLatin1String("@R"));
        // Removes the two characters of "@R", so "ROMANEIO@R" becomes the field name "ROMANEIO".
        const QString campo = deRomaneios ? v.first.left(v.first.size() - 2) : v.first;
        const QString t = texto(deRomaneios ? romaneios : pesagem, campo);
        // The prefix matches the Caixaria, Tendal and Total rows, which are the ones shown with a
        // unit.
        const bool kg = campo.startsWith(QLatin1String("DIFERENCA_PESO"));
        v.second->SetCaption(kg ? t + QStringLiteral(" kg") : t);
    }
    // Same formula as in VerificaDiferencaPeso. The unrounded result stays in the member, from
    // where the release step passes it to the justification and the e-mail.
    diferenca = valor(pesagem, "PESO_LIQUIDO_PESAGEM") - valor(romaneios, "PESO_TOTAL_EXPEDIDO");
    lbl_dif_peso_bruto->SetCaption(FormatFloat(QStringLiteral("###,###,##0.000"), diferenca));
    // The query sets this flag to 1 when a partial gross weight exists, the only case in which the
    // split by location has figures.
    const bool porLocal = valor(pesagem, "PESAGEM_LOCAL_EMBARQUE") == 1;
    gbDiferenca->setVisible(!porLocal);
    gbDiferencaLocalEmbarque->setVisible(porLocal);
}

void TF_VerificaPeso::FormClose(TCloseAction &action)
{
    TF_Single_Form5::FormClose(action);
    // The guard covers a workspace that no longer exists. Once these queries are closed, valor()
    // returns 0 for them, so whatever needs their figures must read them before Close().
    if (F_Faturamento) {
        F_Faturamento->Q_Pesagem->Close();
        F_Faturamento->Q_PesoRomaneios->Close();
    }
}

void TF_VerificaPeso::btnLiberarDivergenciaClick(QObject *)
{
    // The handler can be called directly as well as by a click, so a disabled button is checked
    // here too.
    if (!btnLiberarDivergencia->isEnabled())
        return;
    std::unique_ptr<TF_Verifica_Senha> senha(CreateForm<TF_Verifica_Senha>());
    // Same pattern as in VerificaDiferencaPeso: the global is reset before the login form is
    // freed, on every way out of this method.
    struct Global {
        ~Global() { F_Verifica_Senha = nullptr; }
    } global;
    F_Verifica_Senha = senha.get();
    senha->ShowModal();
    // Without a successful login the method just returns, and the weight dialog stays open for
    // another try.
    if (!senha->Conectou)
        return;
    // This is the user who confirmed the login, who need not be the one running the billing. The
    // right, the stored release and the e-mail all refer to this name.
    const QString usuario = senha->Usuario->Text().trimmed();
    auto direito = NovaConsulta(QStringLiteral("SELECT NVL(LIBERA_CARREGAMENTO_DIVERGENTE, 0) FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    direito->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    direito->Open();
    // An unknown user, a null right and any value other than 1 are all refused. The emptiness test
    // comes first so that no field is read without a row.
    if (direito->IsEmpty() || direito->Fields(0)->AsInteger() != 1) {
        MessageBox(QStringLiteral("Usuário sem permissão para Liberar Divergência de Peso!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    TF_Faturamento *f = F_Faturamento;
    const double idPesagem = valor(f->Q_Pesagem, "ID_PESAGEM");
    // The totals and limits are read again, so the justification shows what the database holds at
    // the time of the release.
    f->Q_PesoRomaneios->Close();
    f->Q_PesoRomaneios->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(idPesagem);
    f->Q_PesoRomaneios->Open();
    f->Q_PesoTipoFrota->Close();
    f->Q_PesoTipoFrota->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(idPesagem);
    f->Q_PesoTipoFrota->Open();
    std::unique_ptr<TF_PesagemJustificativaDivergenciaCarregamento> justificativa(CreateForm<TF_PesagemJustificativaDivergenciaCarregamento>());
    // A reference into the form's own data, so the assignments below fill the form directly. They
    // must be finished before ShowModal, because its FormShow builds the table from them.
    TDadosJustificativa &d = justificativa->dadosJustificativa;
    d.codigoEmpresa = f->Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    d.tipo = QLatin1Char('P');
    d.idPesagem = idPesagem;
    d.pesagem1 = valor(f->Q_Pesagem, "PESO_LIQUIDO_PESAGEM");
    d.pesagem2 = valor(f->Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    d.diferenca = diferenca;
    d.romaneio = texto(f->Q_PesoRomaneios, QStringLiteral("ROMANEIO"));
    // Depends on Q_PesoTipoFrota having been reopened above, and writes both limits straight into
    // the form's data.
    f->LimitesPeso(d.limiteMaior, d.limiteMenor);
    d.usuario = usuario;
    d.strMensagem = QStringLiteral("\"Diferença de peso maior que o limite permitido\"");
    // Only a stored justification passes mrOk on to VerificaDiferencaPeso. After a cancel this
    // dialog stays open and the difference stays pending.
    if (justificativa->ShowModal() == mrOk) {
        SetModalResult(mrOk);
        Close();
    }
}

// ---- "Justificativa Diferença de Peso" ---------------------------------------------------------

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_PesagemJustificativaDivergenciaCarregamento"));
    SetCaption(QStringLiteral("Justificativa Diferença de Peso"));
    auto *layout = new QVBoxLayout(Panel_Client);
    pnlMensagemSuperior = new TPanel(Panel_Client);
    pnlMensagemSuperior->setObjectName(QStringLiteral("pnlMensagemSuperior"));
    auto *m = new QVBoxLayout(pnlMensagemSuperior);
    lblMensagemSuperior = new TLabel(pnlMensagemSuperior);
    lblMensagemSuperior->setAlignment(Qt::AlignCenter);
    m->addWidget(lblMensagemSuperior);
    layout->addWidget(pnlMensagemSuperior);
    auto *grade = new QGridLayout;
    grade->setSpacing(0);
    // Five columns with a heading label above a value label, named pnlCol01 to pnlCol05 and
    // pnlLin01 to pnlLin05. FormShow and FormClose loop over the same five.
    for (int i = 0; i < 5; ++i) {
        pnlCol[i] = new TLabel(Panel_Client);
        pnlCol[i]->setObjectName(QStringLiteral("pnlCol0%1").arg(i + 1));
        pnlLin[i] = new TLabel(Panel_Client);
        pnlLin[i]->setObjectName(QStringLiteral("pnlLin0%1").arg(i + 1));
        for (TLabel *l : {pnlCol[i], pnlLin[i]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Box);
        }
        grade->addWidget(pnlCol[i], 0, i);
        grade->addWidget(pnlLin[i], 1, i);
        grade->setColumnStretch(i, 1);
    }
    layout->addLayout(grade);
    layout->addWidget(new TLabel(Panel_Client, QStringLiteral("Justifique a diferença para continuar!")));
    layout->addWidget(new TLabel(Panel_Client, QStringLiteral("Justificativa")));
    memoJustificativa = new TMemo(Panel_Client);
    memoJustificativa->setObjectName(QStringLiteral("memoJustificativa"));
    connect(memoJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        // At most 1020 characters, as the column holds.
        const QString t = memoJustificativa->Text();
        // SetText fires textChanged again, but the text is then exactly 1020 long and the nested
        // call does nothing. Of 1100 pasted characters the last 80 are dropped. The cursor is
        // moved because replacing the text would send it back to the start.
        if (t.size() > 1020) {
            memoJustificativa->SetText(t.left(1020));
            memoJustificativa->moveCursor(QTextCursor::End);
        }
    });
    layout->addWidget(memoJustificativa, 1);
    btnGravar = new TButton(Panel_Client, QStringLiteral("&Gravar"));
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setToolTip(QStringLiteral("Gravar Justificativa"));
    layout->addWidget(btnGravar);
    btnGravar->OnClick = [this](QObject *s) { btnGravarClick(s); };
    resize(620, 380);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow()
{
    TF_Single_Form5::FormShow();
    const TDadosJustificativa &d = dadosJustificativa;
    lblMensagemSuperior->SetCaption(d.strMensagem);
    // titulos and linhas are matched by position, so a change in one needs the same change in the
    // other, and both must keep five entries.
    const QStringList titulos{QStringLiteral("Pesagem Caminhão"), QStringLiteral("Peso Carregamento"), QStringLiteral("Diferença"),
                              QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
    // The scale weight and the limits are shown as whole kilograms, the shipped weight and the
    // difference with three decimals.
    const QStringList linhas{FormatFloat(QStringLiteral("###,###,##0"), d.pesagem1), FormatFloat(QStringLiteral("###,###,##0.000"), d.pesagem2),
                             FormatFloat(QStringLiteral("###,###,##0.000"), d.diferenca), FormatFloat(QStringLiteral("###,###,##0"), d.limiteMaior),
                             FormatFloat(QStringLiteral("###,###,##0"), d.limiteMenor)};
    for (int i = 0; i < 5; ++i) {
        pnlCol[i]->SetCaption(titulos[i]);
        pnlLin[i]->SetCaption(linhas[i] + QStringLiteral(" Kg"));
    }
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormClose(TCloseAction &action)
{
    TF_Single_Form5::FormClose(action);
    // Empties the labels and the memo so that nothing from this weighing remains in the form.
    lblMensagemSuperior->SetCaption(QString());
    for (int i = 0; i < 5; ++i) {
        pnlCol[i]->SetCaption(QString());
        pnlLin[i]->SetCaption(QString());
    }
    memoJustificativa->SetText(QString());
}

void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick(QObject *)
{
    // Surrounding blanks do not count: ten spaces, or "ok" padded to ten characters, are refused.
    if (memoJustificativa->Text().trimmed().size() < 10) {
        MessageBox(QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"), Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(memoJustificativa);
        return;
    }
    // Copied now because FormClose empties the memo.
    const QString justificativa = memoJustificativa->Text();
    try {
        // Marks every load list of the weighing, not just the one being billed. Setting
        // DATA_LIBERACAO_PESO is what makes GravaDiferencaPeso leave these rows alone on later
        // checks.
        auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG#8978*/ NOVRA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = SYSDATE, USUARIO_LIBERACAO_PESO = :USUARIO,\n"
                                             "       JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA\n"
                                             " WHERE ID_PESAGEM = :ID_PESAGEM"));
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(dadosJustificativa.usuario);
        q->ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativa);
        q->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(dadosJustificativa.idPesagem);
        q->ExecSQL();
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Operação Cancelada! Erro ao gravar justificativa. \r") + QString::fromUtf8(e.what()), Caption(),
                   MB_OK | MB_ICONERROR);
        // On a database error the form stays open with its text, no mail goes out and no mrOk is
        // set, so the user can try again.
        return;
    }
    SetModalResult(mrOk);
    // Must be set before enviaEmail, which puts this field into the notice. The mail gets the
    // trimmed text, while the column received it as typed.
    dadosJustificativa.strJustificativa = justificativa.trimmed();
    enviaEmail();
    Close();
}

QString TF_PesagemJustificativaDivergenciaCarregamento::CorpoNotificacao(const TDadosJustificativa &d, const QDateTime &data)
{
    // The notice's text: an expression the database evaluates, so that its date and number
    // formats (a blank for the sign, the session's decimal character) are the database's. Lines
    // are separated by carriage returns.
    static const char *const kNotificacaoPeso =
        "'Em ' || TO_CHAR(:DATA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO || ', liberou para faturamento o romaneio ' || :ROMANEIO ||\n"
        "' que apresenta uma diferença de pesagem no Balanção de ' || TO_CHAR(:DIFERENCA, '999999D999') || ' kg. \r\r' ||\n"
        "'Peso Balanção:     ' || TO_CHAR(:BALANCAO, '999999') || ' kg \r' ||\n"
        "'Peso Carregamento: ' || TO_CHAR(:CARREGAMENTO, '999999D999') || ' kg \r\r' ||\n"
        "'Justificativa da liberação: ' || :JUSTIFICATIVA || '\r\r' ||\n"
        "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  \"Relatório de Divergências Balanção X Carregamento\"'";
    // The values are bound and not pasted in, so a quote in the justification cannot break the
    // expression. The masks pad to a fixed width: 150.5 with '999999D999' comes out as four blanks
    // and 150.500, with the session's decimal character. The '999999' mask rounds the scale weight
    // to whole kilograms.
    auto q = NovaConsulta(QStringLiteral("select ") + QString::fromUtf8(kNotificacaoPeso) + QStringLiteral(" corpo from dual"));
    q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(data);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(d.usuario);
    q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsString(d.romaneio);
    q->ParamByName(QStringLiteral("DIFERENCA"))->SetAsFloat(d.diferenca);
    q->ParamByName(QStringLiteral("BALANCAO"))->SetAsFloat(d.pesagem1);
    q->ParamByName(QStringLiteral("CARREGAMENTO"))->SetAsFloat(d.pesagem2);
    q->ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(d.strJustificativa);
    q->Open();
    return q->Fields(0)->AsString();
}

void TF_PesagemJustificativaDivergenciaCarregamento::enviaEmail()
{
    const TDadosJustificativa &d = dadosJustificativa;
    auto empresa = NovaConsulta(QStringLiteral("SELECT SMTP, POP3, MAIL_FATURAMENTO_SAIDA, SENHA_FATURAMENTO, PORTA, POSSUI_CONEXAO_SEGURA_SSL,\n"
                                               "       UTILIZA_AUTENTICACAO_SERVIDOR FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
    empresa->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(d.codigoEmpresa);
    empresa->Open();
    // Without a company row there is no mail account, so the notice is skipped silently; the
    // release is already stored.
    if (empresa->IsEmpty())
        return;
    // Goes from the releasing user through the subordinate link to each superior, and takes the
    // superiors' addresses of type 'PE'. Several superiors, or several addresses of one, give
    // several rows.
    auto superiores = NovaConsulta(QStringLiteral("SELECT EE.EMAIL FROM NOVRA_RH.FUNCIONARIO F\n"
                                                  "  JOIN NOVRA_RH.FUNCIONARIO_SUBORDINADO FS ON FS.ID_SUBORDINADO = F.ID_FUNCIONARIO\n"
                                                  "  JOIN NOVRA_RH.FUNCIONARIO S ON S.ID_FUNCIONARIO = FS.ID_FUNCIONARIO\n"
                                                  "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = S.ID_ENTIDADE AND EE.TIPO_MAIL = 'PE'\n"
                                                  " WHERE F.USERNAME = :USUARIO ORDER BY EE.ID_ENTIDADE_EMAIL"));
    superiores->ParamByName(QStringLiteral("USUARIO"))->SetAsString(d.usuario.trimmed());
    superiores->Open();
    // A user without a superior on record, or whose superiors have no such address, releases
    // without a notice.
    if (superiores->IsEmpty())
        return;
    // Each address is followed by a semicolon, the last one included.
    QString destinatarios;
    for (; !superiores->Eof(); superiores->Next())
        destinatarios += superiores->Fields(0)->AsString() + QLatin1Char(';');

    const QString corpo = CorpoNotificacao(d, DataHoraServidor());
    const QString assunto = QStringLiteral("Liberação Romaneio ") + d.romaneio + QStringLiteral(" com divergência de peso");
    // Keeps the first 255 characters of the arguments it wraps, the joined recipient list among
    // them. The body is passed whole.
    auto cut = [](const QString &t) { return t.left(255); };
    auto campo = [&](const char *c) { return empresa->FieldByName(QString::fromLatin1(c)); };
    const QString smtp = campo("SMTP")->AsString(), usuario = campo("MAIL_FATURAMENTO_SAIDA")->AsString(),
                  senha = campo("SENHA_FATURAMENTO")->AsString();
    // The arguments are positional and many are plain strings, so the compiler will not notice two
    // of them swapped. Server, account and password are passed twice, and the account appears once
    // more before the recipients.
    net::Enviar(cut(smtp), campo("POP3")->AsInteger(), cut(usuario), cut(senha), cut(smtp), campo("PORTA")->AsInteger(), cut(usuario), cut(senha),
                cut(usuario), QString(), cut(destinatarios), cut(assunto), QString(), corpo,
                campo("UTILIZA_AUTENTICACAO_SERVIDOR")->AsInteger(), campo("POSSUI_CONEXAO_SEGURA_SSL")->AsInteger(), QStringLiteral("text/plain"), 0, 1);
}
