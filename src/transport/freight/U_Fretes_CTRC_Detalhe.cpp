/*
 * Edits one freight bill in a tabbed window bound directly to the list's own dataset, together
 * with the fiscal notes it carries. Showing the window fills a new bill's defaults or rebuilds the
 * labels of a stored one; exit handlers then look up typed codes and recompute subtotal, base, tax
 * and total. Saving passes through a before-post hook that validates the bill and may move its
 * number on. The notes sit in a separate cached query edited by a second window, which is why a
 * bill is stored before a note is added to it. The free functions hold the numbering, pricing and
 * operation rules.
 */
#include "transport/freight/U_Fretes_CTRC_Detalhe.h"

#include "billing/U_Faturamento_Travas.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "vcl/Dialogs.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

// Both globals are valid while an editor is open: the registered action at the end assigns this
// one, the editor's constructor the next, and the editor's destructor resets each if it still
// points at that editor's windows.
TF_Fretes_CTRC_Detalhe *F_Fretes_CTRC_Detalhe = nullptr;
TF_Frete_CTRC_Nota *F_Frete_CTRC_Nota = nullptr;

namespace {

const QString kCaption = QStringLiteral("Detalhes Fretes");
// Grey background of an edit that is locked, either because a vehicle supplies its value or
// because the ICMS situation has no reduction.
const QColor kTravado = QColor(180, 180, 180);

// True while the dataset is being edited or inserted. Handlers ask this first and then either
// return, when leaving a field should not by itself open the bill for change, or call Edit. A null
// dataset counts as not editing.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
// Tells a new bill from a stored one. Copied addresses are refilled on every exit while inserting,
// the save rechecks the number only then, and it stamps the altering user only otherwise.
bool inserindo(TDataSet *ds) { return ds && ds->State() == TDataSetState::dsInsert; }

// Half to even at n decimals, as Round of value × 10^n.
double arredonda(double v, int n)
{
    // A tie goes to the even neighbour under the default rounding mode: 0.125 at 2 decimals scales
    // to 12.5 and becomes 0.12, while 0.375 scales to 37.5 and becomes 0.38. Rounding half up
    // would give 0.13 for the first, so totals could differ by a cent.
    const double e = std::pow(10.0, n);
    return std::nearbyint(v * e) / e;
}

// Runs a query with named parameters and hands the opened result to the caller, who owns it. Used
// inline, as in consulta(...)->IsEmpty(), the result lives to the end of that expression, so keep
// it in a variable when fields are read afterwards.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &valores = {})
{
    // Parameters are set between creation and Open, since the query runs with the values it has
    // when opened. The map's keys must match the :NAMES in the SQL.
    auto q = NovaConsulta(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    return q;
}

// A code typed in an edit: 0 when empty or not a number.
double codigo(const TField *f) { return (!f || f->IsNull()) ? 0 : f->AsFloat(); }
// Zero counts as missing, which suits key codes. Do not use it for the ICMS situation, where 0 is
// a valid code.
bool falta(const TField *f) { return codigo(f) == 0; }
// For text fields: a value made of blanks is as empty as a null.
bool vazio(const TField *f) { return !f || f->IsNull() || f->AsString().trimmed().isEmpty(); }

// Fixed notation without decimals, because Qt's default format for a double turns 1234567 into
// "1.23457e+06", which would match no code.
QString textoCodigo(double v) { return QString::number(v, 'f', 0); }

// The ICMS situation of the bill's number: the table keeps its codes as text of two or three
// digits ("00", "000", "020"), the bill as a number, so 0 is "0", "00" or "000".
std::unique_ptr<TQuery> situacaoTributaria(const TField *situacao)
{
    // For 20 the candidates are "20" and "020"; longest first makes "020" the row that is read
    // when both exist. The order matters for three digits as well: LPAD also cuts, so 120 gives
    // "120" and "12", and the exact code comes first. Callers read the first row and treat an
    // empty result as an unknown situation.
    return consulta(QStringLiteral("SELECT /*PRG# 5129*/ DESCRICAO, NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO FROM NOVRA_FIS.SITUACAO_TRIBUTARIA\n"
                                   " WHERE CODIGO_SITUACAO_TRIBUTARIA IN (:S, LPAD(:S, 2, '0'), LPAD(:S, 3, '0'))\n"
                                   " ORDER BY LENGTH(CODIGO_SITUACAO_TRIBUTARIA) DESC"),
                    {{QStringLiteral("S"), textoCodigo(situacao->AsFloat())}});
}

}  // namespace

// Reads the company's sales parameters that steer the bill. FormShow keeps the result for the life
// of the window, so numbering, series, totals and the save's checks work from one reading.
TParametrosFrete ParametrosFrete(double empresa)
{
    TParametrosFrete p;
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ NVL(CONTROLA_CTRC_EMPRESA, 0) CONTROLA_CTRC_EMPRESA, NVL(UTILIZA_CTE, 0) UTILIZA_CTE,\n"
                                     "       NVL(IDENTIFICACAO_AMBIENTE_CTE, 0) IDENTIFICACAO_AMBIENTE_CTE, SERIE_CTE, OBSERVACAO_CTRC,\n"
                                     "       NVL(ICMS_PAGO_TOMADOR, 0) ICMS_PAGO_TOMADOR, CATEGORIA_FRETE_SAIDA\n"
                                     "  FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("EMPRESA"), empresa}});
    // A company without a parameter row gets the struct's defaults, so callers need no separate
    // test.
    if (q->IsEmpty())
        return p;
    p.controlaCtrcEmpresa = q->FieldByName(QStringLiteral("CONTROLA_CTRC_EMPRESA"))->AsInteger();
    p.utilizaCte = q->FieldByName(QStringLiteral("UTILIZA_CTE"))->AsInteger();
    p.ambienteCte = q->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"))->AsInteger();
    p.serieCte = q->FieldByName(QStringLiteral("SERIE_CTE"))->AsString();
    p.observacaoCtrc = q->FieldByName(QStringLiteral("OBSERVACAO_CTRC"))->AsString();
    p.icmsPagoTomador = q->FieldByName(QStringLiteral("ICMS_PAGO_TOMADOR"))->AsInteger();
    // Kept as a variant rather than a number, so that SerieCTRC and the save can tell an unset
    // category from a code.
    p.categoriaFreteSaida = q->FieldByName(QStringLiteral("CATEGORIA_FRETE_SAIDA"))->Value();
    return p;
}

// Proposes the next bill number. FormShow calls it for the proposal and AntesGravar calls it again
// under the numbering lock, so a change here affects both and they must stay the same rule.
double NumeroCTRC(double empresa, const TParametrosFrete &p)
{
    // The two halves exclude each other by :AMBIENTE, so at most one row comes back. With 2 it is
    // the highest number plus one, over the company alone or over the companies that do not
    // control their own: with 57 in one sharer and 60 in another, either is offered 61. With 1 and
    // CT-e in use, the database function supplies the number. MAX over no bills gives null, hence
    // 0 + 1 = 1.
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ X.NUMERO_CTRC FROM (\n"
                                     "  SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 NUMERO_CTRC FROM NOVRA_PEC.FRETE_CTRC F\n"
                                     "   WHERE (:CONTROLA = 1 AND F.CODIGO_EMPRESA = :EMPRESA)\n"
                                     "      OR (:CONTROLA = 0 AND F.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM NOVRA_VEN.PARAMETROS P\n"
                                     "                                                  WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0))) X\n"
                                     " WHERE :AMBIENTE = 2\n"
                                     "UNION ALL\n"
                                     "SELECT NOVRA_MAT.GERAR_NUMERO_CTE(:EMPRESA) NUMERO_CTRC FROM DUAL WHERE :UTILIZA = 1 AND :AMBIENTE = 1"),
                      {{QStringLiteral("EMPRESA"), empresa},
                       {QStringLiteral("CONTROLA"), p.controlaCtrcEmpresa},
                       {QStringLiteral("UTILIZA"), p.utilizaCte},
                       {QStringLiteral("AMBIENTE"), p.ambienteCte}});
    // Neither half yields a row when the environment is neither 1 nor 2, or is 1 without CT-e;
    // numbering then starts from 1.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("NUMERO_CTRC"))->IsNull())
        return 1;
    return q->FieldByName(QStringLiteral("NUMERO_CTRC"))->AsFloat();
}

// Whose numbering lock guards a number: the company's own, or, where the companies share one
// numbering in homologation, the lowest of the sharers, which every one of them takes.
static double EmpresaDaNumeracao(double empresa, const TParametrosFrete &p)
{
    // Outside the shared numbering the company locks itself. Sharers must agree on one lock: if
    // companies 1 and 3 share and each locked its own code, both could read the same highest
    // number at once; with MIN both lock 1.
    if (p.ambienteCte != 2 || p.controlaCtrcEmpresa == 1)
        return empresa;
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ MIN(CODIGO_EMPRESA) FROM NOVRA_VEN.PARAMETROS WHERE NVL(CONTROLA_CTRC_EMPRESA, 0) = 0"));
    // MIN over no rows is a row with null, so both cases are tested before falling back to the
    // company itself.
    return q->IsEmpty() || q->Fields(0)->IsNull() ? empresa : q->Fields(0)->AsFloat();
}

// Picks the series in order of precedence: the CT-e series in production, then the series of the
// order category set for outgoing freight, then "U". The first one that applies ends the search.
QString SerieCTRC(const TParametrosFrete &p)
{
    if (p.cteProducao())
        return p.serieCte;
    if (!p.categoriaFreteSaida.isNull()) {
        const QString serie = BuscaValor(QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("SERIE"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                         QString(), p.categoriaFreteSaida)
                                  .toString();
        // A category without a series, or with blanks in it, falls through to the default instead
        // of storing an empty series.
        if (!serie.trimmed().isEmpty())
            return serie;
    }
    return QStringLiteral("U");
}

// Value of the freight from a weight in kilograms and a price per tonne. 12,500 kg at 80.00 is
// 12.5 × 80 = 1000.00.
double SubtotalFrete(double pesoKg, double precoTonelada)
{
    // Written as a negated "both positive" test, so that a NaN also ends up here and yields 0.
    if (!(precoTonelada > 0 && pesoKg > 0))
        return 0;
    // Rounds twice, to 3 and then to 2 decimals, and this can differ from rounding once: 5187.3 kg
    // at 2.00 is 10.3746, then 10.375, then 10.38, while a single rounding would give 10.37. Keep
    // both steps or stored subtotals will no longer be reproduced.
    return arredonda(arredonda(pesoKg / 1000.0 * precoTonelada, 3), 2);
}

// Sums the parts of the bill into the tax base and the total. 1000 + 20 + 30 + 50 + 0 gives a base
// of 1100; with an ICMS of 132 the total is 1232 when icmsPagoTomador is set and 1100 when it is
// 0.
TTotalFrete CalculaTotalFrete(double subtotal, double secCat, double despesas, double pedagio, double outros, double icms, int icmsPagoTomador)
{
    TTotalFrete t;
    t.base = subtotal + secCat + despesas + pedagio + outros;
    // The tax goes into the total but not into the base, so recalculating the base does not add
    // the tax to itself.
    t.total = t.base + (icmsPagoTomador != 0 ? icms : 0);
    return t;
}

// The rate is a percentage: a base of 1100 at 12 gives 132.00.
double ValorIcmsFrete(double base, double aliquota) { return arredonda(base * aliquota / 100.0, 2); }

// Finds the operation code (CFOP) for a pair of states. Both must exist in the state table, and
// when a pair has several rules the one with the lowest id wins.
QVariant NaturezaOperacaoFrete(const QString &ufRemetente, const QString &ufDestinatario)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ N.CODIGO_NATUREZA_OPERACAO FROM NOVRA_VEN.NATUREZA_OPERACAO_FRETE N\n"
                                     "  JOIN NOVRA_MAT.ESTADO O ON O.UF = N.UF_ORIGEM\n"
                                     "  JOIN NOVRA_MAT.ESTADO D ON D.UF = N.UF_DESTINO\n"
                                     " WHERE N.UF_ORIGEM = :ORIGEM AND N.UF_DESTINO = :DESTINO\n"
                                     " ORDER BY N.ID_NATUREZA_OPERACAO_FRETE"),
                      {{QStringLiteral("ORIGEM"), ufRemetente}, {QStringLiteral("DESTINO"), ufDestinatario}});
    // A null result means no rule for the pair; the caller then keeps the code the bill already
    // has.
    if (q->IsEmpty())
        return QVariant();
    return q->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value();
}

// Text for the observation when the transported note carries chilled or frozen products. It needs
// one of the company's own notes, because the products are read from the outgoing note's items.
QString CondicoesEspeciaisTransporte(const QVariant &notaSaida, int notaPropria)
{
    // With a third party's note, or none, there are no items to look at and the text is empty.
    if (notaSaida.isNull() || notaPropria != 1)
        return QString();
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ T.DESCRICAO FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                     "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                                     "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                     "  JOIN NOVRA_VEN.TIPO_CONSERVACAO T ON T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO\n"
                                     " WHERE NS.NOTA_SAIDA = :NOTA AND T.DESCRICAO IN ('RESFRIADO', 'CONGELADO')\n"
                                     " ORDER BY T.DESCRICAO"),
                      {{QStringLiteral("NOTA"), notaSaida}});
    if (q->IsEmpty())
        return QString();
    const QString tipo = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    // The query sorts by description, so CONGELADO comes before RESFRIADO and a load holding both
    // gets the frozen range, the stricter of the two.
    if (tipo == QLatin1String("CONGELADO"))
        return QStringLiteral("MANTER CONGELADO DE -25C A -15C ");
    if (tipo == QLatin1String("RESFRIADO"))
        return QStringLiteral("MANTER RESFRIADO DE 0C A 5C ");
    return QString();
}

// ---------------------------------------------------------------------------------------------

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(QWidget *owner, TF_Fretes_CTRC *lista) : TF_DetailGrid2(owner), m_lista(lista)
{
    // Construction order matters: the controls come first, then the notes query with its update
    // statements, then the binding to the list's dataset, the event handlers, the searches and
    // last the note editor, which uses the query and data source made here.
    setObjectName(QStringLiteral("F_Fretes_CTRC_Detalhe"));
    SetCaption(kCaption);
    auto *corpo = new QVBoxLayout(Panel_Client);
    corpo->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1);
    tsCTRC = new TTabSheet(PageControl1, QStringLiteral("&CTRC"));
    tsCTRC->setObjectName(QStringLiteral("tsCTRC"));
    tsDadosAdicionais = new TTabSheet(PageControl1, QStringLiteral("Dados Adicionais"));
    tsDadosAdicionais->setObjectName(QStringLiteral("tsDadosAdicionais"));
    tsNotas = new TTabSheet(PageControl1, QStringLiteral("N&ota Fiscal Transportada"));
    tsNotas->setObjectName(QStringLiteral("tsNotas"));

    // Creates an unbound edit; ligaCampos attaches the field later. A width of 0 leaves the edit
    // free to grow with its column.
    auto edit = [](QWidget *pai, const char *nome, int largura = 0) {
        auto *e = new TDBEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura > 0)
            e->setMaximumWidth(largura);
        return e;
    };
    auto busca = [](QWidget *pai, const char *nome) {
        auto *b = new TSpeedButton(pai, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    auto rotulo = [](QWidget *pai, const char *nome) {
        auto *l = new TLabel(pai);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto data = [](QWidget *pai, const char *nome) {
        auto *d = new TDBDateEdit(pai);
        d->setObjectName(QString::fromLatin1(nome));
        d->setMaximumWidth(100);
        return d;
    };

    // "&CTRC"
    auto *gc = new QGridLayout(tsCTRC);
    gc->setContentsMargins(4, 4, 4, 4);
    gc->setVerticalSpacing(2);
    auto *cab = new QHBoxLayout;
    txtId = new TDBText(tsCTRC);
    txtId->setObjectName(QStringLiteral("txtId"));
    edtNumero = edit(tsCTRC, "edtNumero", 90);
    edtSerie = edit(tsCTRC, "edtSerie", 40);
    edtEmissao = data(tsCTRC, "edtEmissao");
    edtRetorno = data(tsCTRC, "edtRetorno");
    edtPrevisao = data(tsCTRC, "edtPrevisao");
    txtFormulario = new TDBText(tsCTRC);
    txtFormulario->setObjectName(QStringLiteral("txtFormulario"));
    for (auto p : std::initializer_list<std::pair<const char *, QWidget *>>{{"Código", txtId},
                                                                           {"N.° do CTRC", edtNumero},
                                                                           {"Série", edtSerie},
                                                                           {"Data de Emissão", edtEmissao},
                                                                           {"Data de Retorno", edtRetorno},
                                                                           {"Data Previsão Entrega", edtPrevisao},
                                                                           {"Formulário", txtFormulario}}) {
        cab->addWidget(new TLabel(tsCTRC, QString::fromUtf8(p.first)));
        cab->addWidget(p.second);
    }
    cab->addStretch(1);
    gc->addLayout(cab, 0, 0, 1, 2);
    auto *opcoes = new QHBoxLayout;
    rgQuemPaga = new TDBRadioGroup(tsCTRC, QStringLiteral("Frete"));
    rgQuemPaga->setObjectName(QStringLiteral("rgQuemPaga"));
    rgQuemPaga->SetItems({QStringLiteral("Pago"), QStringLiteral("A Pagar"), QStringLiteral("Outros")});
    // Values written to the bill, in the order of the captions. The third button stores 3, not its
    // position 2, so a stored 2 matches none of the buttons.
    rgQuemPaga->Values = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")};
    rgTipoPreco = new TDBRadioGroup(tsCTRC, QStringLiteral("Tipo de Frete "));
    rgTipoPreco->setObjectName(QStringLiteral("rgTipoPreco"));
    rgTipoPreco->SetItems({QStringLiteral("Carne"), QStringLiteral("Farinha"), QStringLiteral("Sebo")});
    // The same codes as TIPO_FRETE in the price table, which PrecoExit copies into this field;
    // change one and the other must follow.
    rgTipoPreco->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    rgTipoViagem = new TDBRadioGroup(tsCTRC, QStringLiteral("Tipo Viagem"));
    rgTipoViagem->setObjectName(QStringLiteral("rgTipoViagem"));
    rgTipoViagem->SetItems({QStringLiteral("Ida"), QStringLiteral("Volta")});
    rgTipoViagem->Values = {QStringLiteral("I"), QStringLiteral("V")};
    rgTipoServico = new TDBRadioGroup(tsCTRC, QStringLiteral("Tipo Serviço"));
    rgTipoServico->setObjectName(QStringLiteral("rgTipoServico"));
    rgTipoServico->SetItems({QStringLiteral("Normal"), QStringLiteral("Subcontratação")});
    rgTipoServico->Values = {QStringLiteral("0"), QStringLiteral("1")};
    for (TDBRadioGroup *r : {rgQuemPaga, rgTipoPreco, rgTipoViagem, rgTipoServico}) {
        opcoes->addWidget(r);
    }
    gc->addLayout(opcoes, 1, 0, 1, 2);

    // Parties: the entity with its search and name, the rural property box with its code.
    auto *partes = new QVBoxLayout;
    // Builds the first row of a party's box and fills the members passed by reference. The suffix
    // forms the object names: "Remetente" gives edtRemetente, b_Remetente, lblRemetente,
    // ckPropRemetente and edtPropRemetente. The grid is returned so that the caller can add the
    // second row, which differs between sender and recipient.
    auto parte = [&](TGroupBox *&g, const QString &titulo, const QString &nome, TDBEdit *&entidade, TSpeedButton *&b, TLabel *&l, TDBCheckBox *&ck,
                     TDBEdit *&propriedade, TSpeedButton *&bp) {
        g = new TGroupBox(tsCTRC, titulo);
        auto *grade = new QGridLayout(g);
        grade->setVerticalSpacing(1);
        entidade = edit(g, ("edt" + nome).toLatin1().constData(), 80);
        b = busca(g, ("b_" + nome).toLatin1().constData());
        l = rotulo(g, ("lbl" + nome).toLatin1().constData());
        ck = new TDBCheckBox(g, QStringLiteral("Pr. Rural"));
        ck->setObjectName(QStringLiteral("ckProp") + nome);
        propriedade = edit(g, ("edtProp" + nome).toLatin1().constData(), 70);
        bp = busca(g, ("b_Prop" + nome).toLatin1().constData());
        grade->addWidget(entidade, 0, 0);
        grade->addWidget(b, 0, 1);
        grade->addWidget(l, 0, 2, 1, 3);
        grade->addWidget(ck, 0, 5);
        grade->addWidget(propriedade, 0, 6);
        grade->addWidget(bp, 0, 7);
        partes->addWidget(g);
        return grade;
    };
    auto *gr = parte(gbRemetente, QStringLiteral(" Remetente "), QStringLiteral("Remetente"), edtRemetente, b_Remetente, lblRemetente, ckPropRemetente,
                     edtPropRemetente, b_PropRemetente);
    // The sender's address is shown in plain labels: RemetenteExit or PropriedadeExit looks it up
    // again each time, and this window writes none of it to the bill.
    lblEndRemetente = rotulo(gbRemetente, "lblEndRemetente");
    lblCidRemetente = rotulo(gbRemetente, "lblCidRemetente");
    lblUfRemetente = rotulo(gbRemetente, "lblUfRemetente");
    lblCpfRemetente = rotulo(gbRemetente, "lblCpfRemetente");
    lblInscRemetente = rotulo(gbRemetente, "lblInscRemetente");
    gr->addWidget(lblEndRemetente, 1, 0, 1, 3);
    gr->addWidget(lblCidRemetente, 1, 3);
    gr->addWidget(lblUfRemetente, 1, 4);
    gr->addWidget(lblCpfRemetente, 1, 5, 1, 2);
    gr->addWidget(lblInscRemetente, 1, 7);

    auto *gd = parte(gbDestinatario, QStringLiteral(" Destinatário "), QStringLiteral("Destinatario"), edtDestinatario, b_Destinatario, lblDestinatario,
                     ckPropDestinatario, edtPropDestinatario, b_PropDestinatario);
    // Unlike the sender's, the recipient's address is made of bound edits: it is copied into the
    // bill and may differ from the entity's record. DestinatarioExit decides whether it can be
    // typed over.
    edtEndDestinatario = edit(gbDestinatario, "edtEndDestinatario");
    edtCidDestinatario = edit(gbDestinatario, "edtCidDestinatario");
    edtUfDestinatario = edit(gbDestinatario, "edtUfDestinatario", 40);
    lblCpfDestinatario = rotulo(gbDestinatario, "lblCpfDestinatario");
    lblInscDestinatario = rotulo(gbDestinatario, "lblInscDestinatario");
    gd->addWidget(edtEndDestinatario, 1, 0, 1, 3);
    gd->addWidget(edtCidDestinatario, 1, 3);
    gd->addWidget(edtUfDestinatario, 1, 4);
    gd->addWidget(lblCpfDestinatario, 1, 5, 1, 2);
    gd->addWidget(lblInscDestinatario, 1, 7);

    gbConsignatario = new TGroupBox(tsCTRC, QStringLiteral("Consignatário"));
    auto *gs = new QGridLayout(gbConsignatario);
    gs->setVerticalSpacing(1);
    edtConsignatario = edit(gbConsignatario, "edtConsignatario", 80);
    b_Consignatario = busca(gbConsignatario, "b_Consignatario");
    txtConsignatario = new TDBText(gbConsignatario);
    txtConsignatario->setObjectName(QStringLiteral("txtConsignatario"));
    // The consignee's address is also a copy held in the bill, filled by ConsignatarioExit and
    // left open to changes.
    edtEndConsignatario = edit(gbConsignatario, "edtEndConsignatario");
    edtCidConsignatario = edit(gbConsignatario, "edtCidConsignatario");
    edtUfConsignatario = edit(gbConsignatario, "edtUfConsignatario", 40);
    gs->addWidget(edtConsignatario, 0, 0);
    gs->addWidget(b_Consignatario, 0, 1);
    gs->addWidget(txtConsignatario, 0, 2, 1, 3);
    gs->addWidget(edtEndConsignatario, 1, 0, 1, 3);
    gs->addWidget(edtCidConsignatario, 1, 3);
    gs->addWidget(edtUfConsignatario, 1, 4);
    partes->addWidget(gbConsignatario);

    gbVeiculo = new TGroupBox(tsCTRC, QStringLiteral(" Veículo "));
    auto *gv = new QGridLayout(gbVeiculo);
    gv->setVerticalSpacing(1);
    edtTransportadora = edit(gbVeiculo, "edtTransportadora", 70);
    b_Transportadora = busca(gbVeiculo, "b_Transportadora");
    txtTransportadora = new TDBText(gbVeiculo);
    txtTransportadora->setObjectName(QStringLiteral("txtTransportadora"));
    edtVeiculo = edit(gbVeiculo, "edtVeiculo", 70);
    b_Veiculo = busca(gbVeiculo, "b_Veiculo");
    txtVeiculo = new TDBText(gbVeiculo);
    txtVeiculo->setObjectName(QStringLiteral("txtVeiculo"));
    edtMarca = edit(gbVeiculo, "edtMarca", 120);
    edtPlaca = edit(gbVeiculo, "edtPlaca", 80);
    edtUfPlaca = edit(gbVeiculo, "edtUfPlaca", 40);
    b_UfPlaca = busca(gbVeiculo, "b_UfPlaca");
    edtCidadePlaca = edit(gbVeiculo, "edtCidadePlaca", 70);
    b_CidadePlaca = busca(gbVeiculo, "b_CidadePlaca");
    lblCidadePlaca = rotulo(gbVeiculo, "lblCidadePlaca");
    edtCarreta = edit(gbVeiculo, "edtCarreta", 80);
    edtMotorista = edit(gbVeiculo, "edtMotorista", 70);
    b_Motorista = busca(gbVeiculo, "b_Motorista");
    txtMotorista = new TDBText(gbVeiculo);
    txtMotorista->setObjectName(QStringLiteral("txtMotorista"));
    edtViagem = edit(gbVeiculo, "edtViagem", 70);
    b_Viagem = busca(gbVeiculo, "b_Viagem");
    // The page's groups run across its width in blocks of a few rows each, so the whole page fits
    // a 1366 x 768 screen: label, field, search and description per block.
    auto bloco = [](QGridLayout *g, QWidget *pai, int bloco, int l, const char *titulo, QWidget *a, QWidget *b = nullptr, QWidget *d = nullptr) {
        const int c = bloco * 4;
        g->addWidget(new TLabel(pai, QString::fromUtf8(titulo)), l, c);
        g->addWidget(a, l, c + 1);
        if (b)
            g->addWidget(b, l, c + 2);
        if (d)
            g->addWidget(d, l, c + 3);
    };
    bloco(gv, gbVeiculo, 0, 0, "Transportadora", edtTransportadora, b_Transportadora, txtTransportadora);
    bloco(gv, gbVeiculo, 0, 1, "Cód. Veículo", edtVeiculo, b_Veiculo, txtVeiculo);
    bloco(gv, gbVeiculo, 0, 2, "Marca", edtMarca);
    bloco(gv, gbVeiculo, 1, 0, "Placa", edtPlaca);
    bloco(gv, gbVeiculo, 1, 1, "UF", edtUfPlaca, b_UfPlaca);
    bloco(gv, gbVeiculo, 1, 2, "Cidade", edtCidadePlaca, b_CidadePlaca, lblCidadePlaca);
    bloco(gv, gbVeiculo, 2, 0, "Placa Carreta", edtCarreta);
    bloco(gv, gbVeiculo, 2, 1, "Motorista", edtMotorista, b_Motorista, txtMotorista);
    bloco(gv, gbVeiculo, 2, 2, "Viagem", edtViagem, b_Viagem);
    // Spare width goes to the description columns 3, 7 and 11, so the edits keep their size when
    // the window widens.
    for (int b = 0; b < 3; ++b)
        gv->setColumnStretch(b * 4 + 3, 1);

    gbComposicao = new TGroupBox(tsCTRC, QStringLiteral(" Composição do Frete "));
    auto *gf = new QGridLayout(gbComposicao);
    gf->setVerticalSpacing(1);
    edtPesoFrete = edit(gbComposicao, "edtPesoFrete", 100);
    edtPreco = edit(gbComposicao, "edtPreco", 70);
    b_Preco = busca(gbComposicao, "b_Preco");
    lblPreco = rotulo(gbComposicao, "lblPreco");
    lblValorTonelada = rotulo(gbComposicao, "lblValorTonelada");
    edtSubtotal = edit(gbComposicao, "edtSubtotal", 100);
    edtSecCat = edit(gbComposicao, "edtSecCat", 100);
    edtDespesas = edit(gbComposicao, "edtDespesas", 100);
    edtPedagio = edit(gbComposicao, "edtPedagio", 100);
    edtOutros = edit(gbComposicao, "edtOutros", 100);
    edtSituacao = edit(gbComposicao, "edtSituacao", 50);
    b_Situacao = busca(gbComposicao, "b_Situacao");
    lblSituacao = rotulo(gbComposicao, "lblSituacao");
    edtBase = edit(gbComposicao, "edtBase", 100);
    edtAliquota = edit(gbComposicao, "edtAliquota", 70);
    edtIcms = edit(gbComposicao, "edtIcms", 100);
    edtAliquotaReducao = edit(gbComposicao, "edtAliquotaReducao", 70);
    edtTotal = edit(gbComposicao, "edtTotal", 100);
    edtCfop = edit(gbComposicao, "edtCfop", 70);
    b_Cfop = busca(gbComposicao, "b_Cfop");
    int lf = 0, bf = 0;
    // Fills a block downwards and moves to the next after five rows: the sixth call, "Despesas",
    // lands in block 1, row 0. The fifteen calls below fill three blocks exactly, and the stretch
    // loop after them counts on three.
    auto linhaF = [&](const char *titulo, QWidget *a, QWidget *b = nullptr, QWidget *d = nullptr) {
        bloco(gf, gbComposicao, bf, lf, titulo, a, b, d);
        if (++lf == 5) {
            lf = 0;
            ++bf;
        }
    };
    linhaF("Frete Peso/Vol", edtPesoFrete);
    linhaF("Preço Frete", edtPreco, b_Preco, lblPreco);
    // A label and not an edit: the price per tonne comes from the price record through PrecoExit
    // and cannot be typed here.
    linhaF("Valor / Tonelada", lblValorTonelada);
    linhaF("Valor do Frete", edtSubtotal);
    linhaF("Sec/Cat", edtSecCat);
    linhaF("Despesas", edtDespesas);
    linhaF("Pedágio", edtPedagio);
    linhaF("Outros", edtOutros);
    linhaF("Sit. Trib. ICMS", edtSituacao, b_Situacao, lblSituacao);
    linhaF("Base de Cálculo", edtBase);
    linhaF("Alíquota", edtAliquota);
    linhaF("Valor do ICMS", edtIcms);
    linhaF("Aliquota Red", edtAliquotaReducao);
    linhaF("Total Prestação", edtTotal);
    linhaF("CFOP", edtCfop, b_Cfop);
    for (int b = 0; b < 3; ++b)
        gf->setColumnStretch(b * 4 + 3, 1);

    gc->addLayout(partes, 2, 0, 1, 2);
    gc->addWidget(gbVeiculo, 3, 0, 1, 2);
    gc->addWidget(gbComposicao, 4, 0, 1, 2);
    gc->setRowStretch(5, 1);

    // "Dados Adicionais"
    auto *ga = new QGridLayout(tsDadosAdicionais);
    edtColeta = edit(tsDadosAdicionais, "edtColeta", 80);
    b_Coleta = busca(tsDadosAdicionais, "b_Coleta");
    lblColeta = rotulo(tsDadosAdicionais, "lblColeta");
    edtEntrega = edit(tsDadosAdicionais, "edtEntrega", 80);
    b_Entrega = busca(tsDadosAdicionais, "b_Entrega");
    lblEntrega = rotulo(tsDadosAdicionais, "lblEntrega");
    ga->addWidget(new TLabel(tsDadosAdicionais, QStringLiteral("Local de Coleta")), 0, 0);
    ga->addWidget(edtColeta, 0, 1);
    ga->addWidget(b_Coleta, 0, 2);
    ga->addWidget(lblColeta, 0, 3);
    ga->addWidget(new TLabel(tsDadosAdicionais, QStringLiteral("Local da Entrega")), 1, 0);
    ga->addWidget(edtEntrega, 1, 1);
    ga->addWidget(b_Entrega, 1, 2);
    ga->addWidget(lblEntrega, 1, 3);
    ga->addWidget(new TLabel(tsDadosAdicionais, QStringLiteral("Observações")), 2, 0);
    memoObservacao = new TDBMemo(tsDadosAdicionais);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setMaximumHeight(90);
    ga->addWidget(memoObservacao, 2, 1, 1, 3);
    b_ObservacaoPadrao = new TSpeedButton(tsDadosAdicionais, QStringLiteral("Obs"));
    b_ObservacaoPadrao->setObjectName(QStringLiteral("b_ObservacaoPadrao"));
    b_ObservacaoPadrao->setToolTip(QStringLiteral("Insere Observação Padrão (F8)"));
    b_CondicoesEspeciais = new TSpeedButton(tsDadosAdicionais, QStringLiteral("Cond"));
    b_CondicoesEspeciais->setObjectName(QStringLiteral("b_CondicoesEspeciais"));
    b_CondicoesEspeciais->setToolTip(QStringLiteral("Condições Especiais de Transpoortes"));
    auto *botoesObs = new QVBoxLayout;
    botoesObs->addWidget(b_ObservacaoPadrao);
    botoesObs->addWidget(b_CondicoesEspeciais);
    botoesObs->addStretch(1);
    ga->addLayout(botoesObs, 2, 4);
    gbSeguradora = new TGroupBox(tsDadosAdicionais, QStringLiteral("Seguradora"));
    auto *gg = new QGridLayout(gbSeguradora);
    edtRntrc = edit(gbSeguradora, "edtRntrc");
    edtSeguradora = edit(gbSeguradora, "edtSeguradora");
    edtApolice = edit(gbSeguradora, "edtApolice");
    edtAverbacao = edit(gbSeguradora, "edtAverbacao");
    cbResponsavelSeguro = new TDBComboBox(gbSeguradora);
    cbResponsavelSeguro->setObjectName(QStringLiteral("cbResponsavelSeguro"));
    // The items are the stored codes themselves; the names appear in the tooltip in the same
    // order, so 4 is "Emitente CTe".
    cbResponsavelSeguro->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    const QStringList responsaveis = {QStringLiteral("Remetente"),    QStringLiteral("Expedidor"),    QStringLiteral("Recebedor"),
                                      QStringLiteral("Destinatário"), QStringLiteral("Emitente CTe"), QStringLiteral("Tomador de Serviços")};
    for (int i = 0; i < responsaveis.size(); ++i)
        cbResponsavelSeguro->setItemText(i, QString::number(i));
    cbResponsavelSeguro->setToolTip(responsaveis.join(QStringLiteral(", ")));
    int lg = 0;
    for (auto p : std::initializer_list<std::pair<const char *, QWidget *>>{{"Nr. RNTRC", edtRntrc},
                                                                           {"Seguradora", edtSeguradora},
                                                                           {"Nr. Apólice", edtApolice},
                                                                           {"Averbação", edtAverbacao},
                                                                           {"Responsável Seguro", cbResponsavelSeguro}}) {
        gg->addWidget(new TLabel(gbSeguradora, QString::fromUtf8(p.first)), lg, 0);
        gg->addWidget(p.second, lg++, 1);
    }
    ga->addWidget(gbSeguradora, 3, 0, 1, 5);
    ga->setRowStretch(4, 1);
    ga->setColumnStretch(3, 1);

    // "&Nota Fiscal Transportada"
    auto *gn = new QVBoxLayout(tsNotas);
    gbMercadoria = new TGroupBox(tsNotas, QStringLiteral(" Mercadoria Transportada "));
    auto *gm = new QGridLayout(gbMercadoria);
    edtNatureza = edit(gbMercadoria, "edtNatureza", 70);
    b_Natureza = busca(gbMercadoria, "b_Natureza");
    lblNatureza = rotulo(gbMercadoria, "lblNatureza");
    edtQuantidade = edit(gbMercadoria, "edtQuantidade", 100);
    cbUnidade = new TDBComboBox(gbMercadoria);
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    // Stores the unit as its code; the tooltip gives the meanings.
    cbUnidade->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    cbUnidade->setToolTip(QStringLiteral("M3 0, KG 1, TON 2, UNIDADE 3, LITROS 4"));
    edtEspecie = edit(gbMercadoria, "edtEspecie", 150);
    edtPesoFatura = edit(gbMercadoria, "edtPesoFatura", 100);
    edtM3 = edit(gbMercadoria, "edtM3", 100);
    edtTotalFatura = edit(gbMercadoria, "edtTotalFatura", 100);
    gm->addWidget(new TLabel(gbMercadoria, QStringLiteral("Natureza da Carga")), 0, 0);
    gm->addWidget(edtNatureza, 0, 1);
    gm->addWidget(b_Natureza, 0, 2);
    gm->addWidget(lblNatureza, 0, 3, 1, 3);
    int cm = 0;
    for (auto p : std::initializer_list<std::pair<const char *, QWidget *>>{{"Quantidade", edtQuantidade},
                                                                           {"Unidade Medida", cbUnidade},
                                                                           {"Espécie", edtEspecie},
                                                                           {"Peso (Kg)", edtPesoFatura},
                                                                           {"M³ / L", edtM3},
                                                                           {"Valor da Mercadoria", edtTotalFatura}}) {
        // Three pairs to a row below the nature: item 3, "Peso (Kg)", goes to row 1 + 3/3 = 2,
        // column 0, with its field in column 1.
        gm->addWidget(new TLabel(gbMercadoria, QString::fromUtf8(p.first)), 1 + cm / 3, (cm % 3) * 2);
        gm->addWidget(p.second, 1 + cm / 3, (cm % 3) * 2 + 1);
        ++cm;
    }
    gn->addWidget(gbMercadoria);
    gbNotas = new TGroupBox(tsNotas, QStringLiteral("Dados Notas Fiscais Transportadas"));
    auto *gnl = new QHBoxLayout(gbNotas);
    gridNotas = new TDBGrid(gbNotas);
    gridNotas->setObjectName(QStringLiteral("gridNotas"));
    // Notes are changed through the note editor, where the checks on the species run, so the grid
    // itself takes no typing.
    gridNotas->SetReadOnly(true);
    gnl->addWidget(gridNotas, 1);
    auto *bn = new QVBoxLayout;
    b_NotaInclui = new TSpeedButton(gbNotas, QStringLiteral("+"));
    b_NotaInclui->setObjectName(QStringLiteral("b_NotaInclui"));
    b_NotaInclui->setToolTip(QStringLiteral("Inclui Itens Pedido"));
    b_NotaAltera = new TSpeedButton(gbNotas, QStringLiteral("*"));
    b_NotaAltera->setObjectName(QStringLiteral("b_NotaAltera"));
    b_NotaAltera->setToolTip(QStringLiteral("Altera Itens Pedido"));
    b_NotaExclui = new TSpeedButton(gbNotas, QStringLiteral("-"));
    b_NotaExclui->setObjectName(QStringLiteral("b_NotaExclui"));
    b_NotaExclui->setToolTip(QStringLiteral("Exclui Itens Pedido"));
    for (TSpeedButton *b : {b_NotaInclui, b_NotaAltera, b_NotaExclui})
        bn->addWidget(b);
    bn->addStretch(1);
    gnl->addLayout(bn);
    gn->addWidget(gbNotas, 1);

    // The bill's notes: every column, the own note's key by its sequential.
    Q_Notas = NovaQuery(this, QStringLiteral("Q_Notas"),
                        QStringLiteral("SELECT /*PRG# 5129*/ N.*, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 0, 'TERCEIROS') NF_PROPRIA_DESCRICAO,\n"
                                       "       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO, NF.CHAVE_ACESSO\n"
                                       "  FROM NOVRA_PEC.FRETE_CTRC_NOTA N\n"
                                       "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                       " WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
                                       " ORDER BY N.ID_FRETE_CTRC_NOTA"));
    // The query joins another table and computes columns, so its changes are cached and written by
    // the explicit statements of UPD_Notas.
    Q_Notas->SetCachedUpdates(true);
    UPD_Notas = new TUpdateSQL(this);
    // The columns that the note editor stores. One list feeds both UPDATE and INSERT, so a new
    // column is added here once. CHAVE_ACESSO, which comes from the join, and the two descriptions
    // are left out on purpose: they are for display and belong to no assignment.
    const QStringList colunasNota = {QStringLiteral("ID_FRETE_CTRC"),        QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("NOTA_FISCAL_PROPRIA"),
                                     QStringLiteral("MODELO_NF"),            QStringLiteral("SERIE"),                 QStringLiteral("NUMERO_DOCUMENTO"),
                                     QStringLiteral("DATA_EMISSAO"),         QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("BASE_CALCULO_ICMS"),
                                     QStringLiteral("VALOR_ICMS"),           QStringLiteral("BASE_CALCULO_ICMS_ST"),  QStringLiteral("VALOR_ICMS_ST"),
                                     QStringLiteral("VALOR_PRODUTOS"),       QStringLiteral("VALOR_TOTAL_NF"),        QStringLiteral("CHAVE_ACESSO_NFE")};
    QStringList sets, binds;
    for (const QString &col : colunasNota) {
        // For SERIE this adds "SERIE = :SERIE" to the update and ":SERIE" to the insert's values,
        // in the same order as the column names.
        sets << col + QStringLiteral(" = :") + col;
        binds << QLatin1Char(':') + col;
    }
    // The OLD_ prefix binds the key as it was read, so the statement finds its row whatever the
    // edit did to the current values.
    UPD_Notas->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG# 5129*/ NOVRA_PEC.FRETE_CTRC_NOTA SET ") + sets.join(QStringLiteral(", ")) +
                                 QStringLiteral(" WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA"));
    // The key is placed ahead of the shared list in both the columns and the values. NovaNota has
    // already taken it from the sequence.
    UPD_Notas->InsertSQL.SetText(QStringLiteral("INSERT /*PRG# 5129*/ INTO NOVRA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ") + colunasNota.join(QStringLiteral(", ")) +
                                 QStringLiteral(") VALUES (:ID_FRETE_CTRC_NOTA, ") + binds.join(QStringLiteral(", ")) + QLatin1Char(')'));
    UPD_Notas->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG# 5129*/ FROM NOVRA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA"));
    Q_Notas->SetUpdateObject(UPD_Notas);
    // Formats are set on each opening because AbreNotas closes and reopens the query after every
    // change to the notes.
    Q_Notas->AfterOpen = [](TDataSet *ds) {
        for (const char *col : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
            if (TField *f = ds->FindField(QString::fromLatin1(col)))
                f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Notas = new TDataSource(this);
    DS_Notas->SetDataSet(Q_Notas);
    gridNotas->SetDataSource(DS_Notas);
    gridNotas->AddColumn(QStringLiteral("NF_PROPRIA_DESCRICAO"), QStringLiteral("Tipo Nota"), 80);
    gridNotas->AddColumn(QStringLiteral("CHAVE_ACESSO_NFE"), QStringLiteral("Chave de Acesso"), 280);
    gridNotas->AddColumn(QStringLiteral("SERIE"), QStringLiteral("Série"), 40);
    gridNotas->AddColumn(QStringLiteral("MODELO_DESCRICAO"), QStringLiteral("Espécie"), 90);
    gridNotas->AddColumn(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"), 80);
    gridNotas->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão"), 80);
    gridNotas->AddColumn(QStringLiteral("VALOR_PRODUTOS"), QStringLiteral("Total Produtos"), 90);
    gridNotas->AddColumn(QStringLiteral("VALOR_TOTAL_NF"), QStringLiteral("Total Nota"), 90);
    gridNotas->AddColumn(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CFOP"), 60);
    gridNotas->OnDblClick = [this](QObject *) { NotaAltera(); };

    // Needs the controls above to exist, since it binds them through their pointers.
    ligaCampos();

    // Exit and enter handling.
    edtRemetente->OnExit = [this](QObject *) { RemetenteExit(); };
    edtDestinatario->OnExit = [this](QObject *) { DestinatarioExit(); };
    edtConsignatario->OnExit = [this](QObject *) { ConsignatarioExit(); };
    // true stands for the sender and false for the recipient, in both the exit and the click
    // handlers.
    edtPropRemetente->OnExit = [this](QObject *) { PropriedadeExit(true); };
    edtPropDestinatario->OnExit = [this](QObject *) { PropriedadeExit(false); };
    ckPropRemetente->OnClick = [this](QObject *) { PropriedadeClick(true); };
    ckPropDestinatario->OnClick = [this](QObject *) { PropriedadeClick(false); };
    edtColeta->OnExit = [this](QObject *) { CidadeExit(edtColeta, lblColeta); };
    edtEntrega->OnExit = [this](QObject *) { CidadeExit(edtEntrega, lblEntrega); };
    edtCidadePlaca->OnExit = [this](QObject *) { CidadeExit(edtCidadePlaca, lblCidadePlaca); };
    edtUfPlaca->OnExit = [this](QObject *) { UfPlacaExit(); };
    edtTransportadora->OnExit = [this](QObject *) { TransportadoraExit(); };
    edtMotorista->OnExit = [this](QObject *) { MotoristaExit(); };
    edtVeiculo->OnExit = [this](QObject *) { VeiculoExit(); };
    edtSituacao->OnExit = [this](QObject *) { SituacaoExit(); };
    edtEmissao->OnExit = [this](QObject *) { EmissaoExit(); };
    edtNatureza->OnExit = [this](QObject *) { NaturezaExit(); };
    // Remembers the price code on entry. PrecoExit compares it on the way out, so that passing
    // through the field without changing it does not bring back the toll of the price table.
    edtPreco->OnEnter = [this](QObject *) { precoEntrada = Frete() ? Frete()->FieldByName(QStringLiteral("ID_PRECO_FRETE"))->Value() : QVariant(); };
    edtPreco->OnExit = [this](QObject *) { PrecoExit(); };
    edtAliquota->OnExit = [this](QObject *) { AliquotaExit(); };
    edtSubtotal->OnEnter = [this](QObject *) { SubtotalEnter(); };
    // Leaving one of the five parts of the sum refreshes the base and the total.
    for (TDBEdit *e : {edtSubtotal, edtSecCat, edtDespesas, edtPedagio, edtOutros})
        e->OnExit = [this](QObject *) { Calcula_Total(); };
    // Base and total are results: entering either recomputes them first, so the user sees the sum
    // of the current parts.
    for (TDBEdit *e : {edtBase, edtTotal})
        e->OnEnter = [this](QObject *) { Calcula_Total(); };
    b_ObservacaoPadrao->OnClick = [this](QObject *) { ObservacaoPadrao(); };
    b_CondicoesEspeciais->OnClick = [this](QObject *) { CondicoesEspeciais(); };
    b_NotaInclui->OnClick = [this](QObject *) { NotaInclui(); };
    b_NotaAltera->OnClick = [this](QObject *) { NotaAltera(); };
    b_NotaExclui->OnClick = [this](QObject *) { NotaExclui(); };

    // Searches.
    QString usuario = UsuarioBanco();
    // The name becomes part of the SQL text through arg and not a parameter, so a quote inside it
    // has to be doubled or it would end the literal early.
    usuario.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Lists the entities whose relationship types are set up for the current database user.
    // DISTINCT is needed because an entity with two matching relationships would otherwise appear
    // twice.
    const QString entidades =
        QStringLiteral("SELECT /*PRG# 5129*/ DISTINCT E.ID_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\", E.CNPJ_CPF \"CPF / CNPJ\"\n"
                       "  FROM NOVRA_VEN.ENTIDADE E JOIN NOVRA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE R.TIPO_RELACIONAMENTO IN (SELECT I.TIPO_RELACIONAMENTO FROM NOVRA_VEN.SETUP_ENTIDADE S\n"
                       "          JOIN NOVRA_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE WHERE S.USERNAME = '%1')\n"
                       " ORDER BY E.NOME")
            .arg(usuario);
    const QString cidades = QStringLiteral("SELECT /*PRG# 5129*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM NOVRA_FIN.CIDADE ORDER BY DESCRICAO");
    // Registers one search for both ways of starting it: the button's click and F3 in the edit,
    // which FormKeyDown finds in m_buscas. The click handler takes its copy of the action before
    // the original is moved into the map, so the two lines must keep this order.
    auto liga = [this](TSpeedButton *b, TDBEdit *e, std::function<void()> acao) {
        b->OnClick = [acao](QObject *) { acao(); };
        m_buscas.insert(e, std::move(acao));
    };
    // The first number is the column whose value goes into the field, here the entity's code; the
    // second is passed on as the search's default column.
    liga(b_Remetente, edtRemetente, [this, entidades] { pesquisa(edtRemetente, entidades, 1, 2); });
    liga(b_Destinatario, edtDestinatario, [this, entidades] { pesquisa(edtDestinatario, entidades, 1, 2); });
    liga(b_Consignatario, edtConsignatario, [this, entidades] { pesquisa(edtConsignatario, entidades, 1, 2); });
    liga(b_Coleta, edtColeta, [this, cidades] { pesquisa(edtColeta, cidades, 1, 2); });
    liga(b_Entrega, edtEntrega, [this, cidades] { pesquisa(edtEntrega, cidades, 1, 2); });
    liga(b_CidadePlaca, edtCidadePlaca, [this, cidades] { pesquisa(edtCidadePlaca, cidades, 1, 2); });
    // Natures with SITUACAO 'I' are left out; a null one is read as 'A' and stays in the list.
    liga(b_Natureza, edtNatureza, [this] {
        pesquisa(edtNatureza,
                 QStringLiteral("SELECT /*PRG# 5129*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_PEC.NATUREZA_CARGA\n"
                                " WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY ID_NATUREZA_CARGA"),
                 1, 2);
    });
    liga(b_Preco, edtPreco, [this] {
        // Notes the current price before the search replaces it. Without this, PrecoExit could
        // compare the chosen price with one remembered from an earlier visit and keep the wrong
        // toll.
        edtPreco->OnEnter(edtPreco);
        pesquisa(edtPreco,
                 QStringLiteral("SELECT /*PRG# 5129*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\",\n"
                                "       DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO', NULL) \"Tipo Frete\"\n"
                                "  FROM NOVRA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = %1 ORDER BY 2, 3")
                     .arg(textoCodigo(Empresa())),
                 1, 2);
    });
    // Shared by both parties: lists the rural properties of the entity in the neighbouring field.
    // With no entity typed it looks for owner 0. The property's id is the fourth column, hence the
    // 4.
    auto propriedade = [this](TDBEdit *campo, TDBEdit *entidade) {
        pesquisa(campo,
                 QStringLiteral("SELECT /*PRG# 5129*/ P.DESCRICAO \"Propriedade\", C.DESCRICAO \"Cidade\", C.UF \"UF\", P.ID_PROPRIEDADE_RURAL \"Código\"\n"
                                "  FROM NOVRA_PEC.PROPRIEDADE_RURAL P\n"
                                "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = P.CEP\n"
                                "  LEFT JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                                " WHERE P.ID_ENTIDADE = %1 ORDER BY P.DESCRICAO, C.DESCRICAO")
                     .arg(textoCodigo(entidade->Field() ? codigo(entidade->Field()) : 0)),
                 4, 1);
    };
    liga(b_PropRemetente, edtPropRemetente, [this, propriedade] { propriedade(edtPropRemetente, edtRemetente); });
    liga(b_PropDestinatario, edtPropDestinatario, [this, propriedade] { propriedade(edtPropDestinatario, edtDestinatario); });
    // Offers operations of type 'S', the same condition AntesGravar checks before saving, so a
    // code chosen here passes that check.
    liga(b_Cfop, edtCfop, [this] {
        pesquisa(edtCfop,
                 QStringLiteral("SELECT /*PRG# 5129*/ DESCRICAO \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM NOVRA_MAT.NATUREZA_OPERACAO\n"
                                " WHERE OPERACAO = 'S' ORDER BY DESCRICAO"),
                 2, 1);
    });
    liga(b_Motorista, edtMotorista, [this] {
        pesquisa(edtMotorista, QStringLiteral("SELECT /*PRG# 5129*/ ID_FUNCIONARIO \"Código\", NOME \"Motorista\" FROM NOVRA_RH.FUNCIONARIO ORDER BY NOME"), 1, 2);
    });
    // Shows description, code and plate, and takes the code from column 2. The exit handler called
    // by pesquisa then fills brand, plates and state.
    liga(b_Veiculo, edtVeiculo, [this] {
        pesquisa(edtVeiculo,
                 QStringLiteral("SELECT /*PRG # 4233*/ SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) \"Descrição\",\n"
                                "       CODIGO_EQUIPAMENTO \"Código\", NUMERO_PLACA \"Placa\" FROM NOVRA_FRO.EQUIPAMENTO ORDER BY CODIGO_EQUIPAMENTO"),
                 2, 3);
    });
    // The list is not narrowed to the bill's driver or plate; AntesGravar compares them on saving
    // and asks when they differ.
    liga(b_Viagem, edtViagem, [this] {
        pesquisa(edtViagem,
                 QStringLiteral("SELECT /*PRG# 5129*/ ID_VIAGEM_TRANSPORTADORA \"Código\", CODIGO_EMPRESA \"Empresa\", DATA_VIAGEM \"Data\",\n"
                                "       PLACA_VEICULO \"Placa Veículo\", CODIGO_MOTORISTA \"Motorista\" FROM NOVRA_VEN.VIAGEM_TRANSPORTADORA"),
                 1, 1);
    });
    liga(b_Situacao, edtSituacao, [this] {
        pesquisa(edtSituacao,
                 QStringLiteral("SELECT /*PRG# 5129*/ DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" FROM NOVRA_FIS.SITUACAO_TRIBUTARIA\n"
                                " ORDER BY DESCRICAO"),
                 2, 1);
        SituacaoExit();
    });
    // Uses the other search window, whose query takes the typed text in :WordSearch, so pesquisa
    // cannot serve here and the steps are repeated: stop on null, open the bill for editing, write
    // the code, run the exit handler.
    liga(b_Transportadora, edtTransportadora, [this] {
        F_PesquisaGlobal->Query->Close();
        F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral("SELECT /*PRG# 5129*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                                                            "  FROM NOVRA_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL"));
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = true;
        const QVariant v = F_PesquisaGlobal->Open();
        // Without a choice the bill is left as it was and is not even put into edit.
        if (v.isNull())
            return;
        if (!editando(Frete()))
            Frete()->Edit();
        Frete()->FieldByName(QStringLiteral("TRANSPORTADORA"))->SetValue(v);
        TransportadoraExit();
    });
    // Same steps as the carrier's search, with the state's two letters in column 1 as the result.
    liga(b_UfPlaca, edtUfPlaca, [this] {
        F_PesquisaGlobal->Query->Close();
        F_PesquisaGlobal->Query->SQL.SetText(
            QStringLiteral("SELECT /*PRG# 5129*/ UF \"UF\", NOME \"Estado\" FROM NOVRA_MAT.ESTADO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
        F_PesquisaGlobal->ResultField = 1;
        F_PesquisaGlobal->WordSearch = true;
        const QVariant v = F_PesquisaGlobal->Open();
        if (v.isNull())
            return;
        if (!editando(Frete()))
            Frete()->Edit();
        Frete()->FieldByName(QStringLiteral("UF_PLACA"))->SetValue(v);
        UfPlacaExit();
    });

    // Comes after Q_Notas and DS_Notas, because the note editor binds its controls and hooks its
    // events to them in its constructor.
    editorNotas = new TF_Frete_CTRC_Nota(this);
    editorNotas->Create();
    F_Frete_CTRC_Nota = editorNotas;
    FirstTabField = edtNumero;
    resize(1100, 700);
}

// Unhooks this window from what outlives it, the list's dataset and the two globals.
TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe()
{
    // The hook set in FormShow captures this window, while the dataset belongs to the list and
    // stays open. Left in place, the next post from the list would call into a destroyed object.
    if (TDataSet *f = Frete())
        if (f->BeforePost)
            f->BeforePost = nullptr;
    if (F_Frete_CTRC_Nota == editorNotas)
        F_Frete_CTRC_Nota = nullptr;
    if (F_Fretes_CTRC_Detalhe == this)
        F_Fretes_CTRC_Detalhe = nullptr;
}

// The bill being edited is the current row of the list's query; there is no second copy. Moving
// that query while the window is open would change the bill under it.
TDataSet *TF_Fretes_CTRC_Detalhe::Frete() const { return m_lista ? m_lista->Q_Fretes : nullptr; }
// The company comes from the list's selector, not from the bill, and is 0 without a list.
double TF_Fretes_CTRC_Detalhe::Empresa() const { return m_lista ? m_lista->EmpresaSelecionada() : 0; }

// Binds the controls to the columns of the list's query. It uses m_lista without a test, so the
// window must be created with a list.
void TF_Fretes_CTRC_Detalhe::ligaCampos()
{
    TDataSource *ds = m_lista->DS_Fretes;
    // Generic over the control type, since edits, texts, groups, memos and combos share the same
    // two setters without a common type being named here.
    auto campo = [ds](auto *c, const char *coluna) {
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(coluna));
    };
    campo(txtId, "ID_FRETE_CTRC");
    campo(txtFormulario, "CODIGO_FRETE");
    campo(edtNumero, "NUMERO_CTRC");
    campo(edtSerie, "SERIE");
    campo(edtEmissao, "DATA_EMISSAO");
    campo(edtRetorno, "DATA_RETORNO");
    campo(edtPrevisao, "DATA_PREVISAO_ENTREGA");
    campo(rgQuemPaga, "QUEMPAGA");
    campo(rgTipoPreco, "TIPO_PRECO");
    campo(rgTipoViagem, "TIPO_VIAGEM");
    campo(rgTipoServico, "TIPO_SERVICO");
    campo(edtRemetente, "ID_ENTIDADE_REMETENTE");
    campo(ckPropRemetente, "PROPRIEDADE_RURAL_REMETENTE");
    campo(edtPropRemetente, "ID_PROPRIEDADE_REMETENTE");
    campo(edtDestinatario, "ID_ENTIDADE_DESTINATARIO");
    campo(ckPropDestinatario, "PROPRIEDADE_RURAL_DESTINATARIO");
    campo(edtPropDestinatario, "ID_PROPRIEDADE_DESTINATARIO");
    campo(edtEndDestinatario, "ENDERECO_DESTINATARIO");
    campo(edtCidDestinatario, "CIDADE_DESTINATARIO");
    campo(edtUfDestinatario, "UF_DESTINATARIO");
    campo(edtConsignatario, "ID_ENTIDADE_CONSIGNATARIO");
    campo(txtConsignatario, "NOME_CONSIGNATARIO");
    campo(edtEndConsignatario, "ENDERECO_CONSIGNATARIO");
    campo(edtCidConsignatario, "CIDADE_CONSIGNATARIO");
    campo(edtUfConsignatario, "UF_CONSIGNATARIO");
    campo(edtTransportadora, "TRANSPORTADORA");
    campo(txtTransportadora, "RAZAO_SOCIAL_TRANSPORTADORA");
    campo(edtVeiculo, "CODIGO_VEICULO");
    campo(txtVeiculo, "DESCRICAO_VEICULO");
    campo(edtMarca, "MARCA_VEICULO");
    campo(edtPlaca, "PLACA");
    // The stored column: the list's UF_PLACA_V is only its copy for display.
    campo(edtUfPlaca, "UF_PLACA");
    campo(edtCidadePlaca, "ID_CIDADE_PLACA");
    campo(edtCarreta, "PLACA_CARRETA");
    campo(edtMotorista, "CODIGO_MOTORISTA");
    campo(txtMotorista, "NOME_MOTORISTA");
    campo(edtViagem, "ID_VIAGEM_TRANSPORTADORA");
    campo(edtPesoFrete, "PESO_FRETE");
    campo(edtPreco, "ID_PRECO_FRETE");
    campo(edtSubtotal, "VALOR_SUBTOTAL");
    campo(edtSecCat, "VALOR_SEC_CAT");
    campo(edtDespesas, "VALOR_DESPESAS");
    campo(edtPedagio, "VALOR_PEDAGIO");
    campo(edtOutros, "VALOR_OUTROS");
    campo(edtSituacao, "SITUACAO_TRIBUTACAO_ICMS");
    campo(edtBase, "BASE_CALCULO");
    campo(edtAliquota, "ALIQUOTA");
    campo(edtIcms, "VALOR_ICMS");
    campo(edtAliquotaReducao, "ALIQUOTA_REDUCAO");
    campo(edtTotal, "VALOR_TOTAL");
    campo(edtCfop, "CODIGO_NATUREZA_OPERACAO");
    campo(edtColeta, "ID_CIDADE_COLETA");
    campo(edtEntrega, "ID_CIDADE_ENTREGA");
    campo(memoObservacao, "OBSERVACAO");
    campo(edtRntrc, "NUMERO_RNTRC");
    campo(edtSeguradora, "SEGURADORA");
    campo(edtApolice, "NUMERO_APOLICE");
    campo(edtAverbacao, "AVERBACAO");
    campo(cbResponsavelSeguro, "RESPONSAVEL_SEGURO");
    campo(edtNatureza, "ID_NATUREZA_CARGA");
    campo(edtQuantidade, "QTDE_VOLUMES");
    campo(cbUnidade, "UNIDADE_MEDIDA");
    campo(edtEspecie, "ESPECIE");
    campo(edtPesoFatura, "PESO_FATURA");
    campo(edtM3, "M3_LITROS");
    campo(edtTotalFatura, "TOTAL_FATURA");
}

// Runs a search, puts the chosen code in the field and then behaves as if the user had typed it
// and left the edit.
void TF_Fretes_CTRC_Detalhe::pesquisa(TDBEdit *campo, const QString &sql, int resultado, int campoPadrao)
{
    const QVariant v = F_PesquisaGlobal2->Open(sql, resultado, campoPadrao, 1, pgWordSearch);
    // Nothing chosen, or an edit that has no field yet: the bill stays untouched.
    if (v.isNull() || !campo->Field())
        return;
    // A bill that is merely being viewed is opened for editing before the value is written.
    if (!editando(Frete()))
        Frete()->Edit();
    campo->Field()->SetValue(v);
    // Called by hand because the value did not come from typing. This is what loads the names,
    // addresses or prices that depend on the code.
    if (campo->OnExit)
        campo->OnExit(campo);
}

// Loads the notes of the current bill as stored. The query is closed first so that the new id
// takes effect. Changes still in the cache are gone afterwards, so call it after a note has been
// saved or given up.
void TF_Fretes_CTRC_Detalhe::AbreNotas()
{
    Q_Notas->Close();
    Q_Notas->ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(Frete()->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value());
    Q_Notas->Open();
}

// Prepares the window for the current bill: parameters and formats first, then a new bill's
// defaults or a stored bill's lookups, then the notes and the locks. The bill's id has to be in
// place before the notes are opened.
void TF_Fretes_CTRC_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    TDataSet *f = Frete();
    parametros = ParametrosFrete(Empresa());
    // Every post of the bill passes through AntesGravar while this window exists, including the
    // one made before a note is added. The destructor removes the hook.
    f->BeforePost = [this](TDataSet *ds) { AntesGravar(ds); };
    for (const char *col : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "BASE_CALCULO", "VALOR_ICMS", "VALOR_TOTAL",
                            "TOTAL_FATURA", "ALIQUOTA", "ALIQUOTA_REDUCAO"})
        f->FieldByName(QString::fromLatin1(col))->DisplayFormat = QStringLiteral(",0.00");
    for (const char *col : {"PESO_FRETE", "PESO_FATURA", "M3_LITROS", "QTDE_VOLUMES"})
        f->FieldByName(QString::fromLatin1(col))->DisplayFormat = QStringLiteral(",0.000");
    // In the VCL mask language l is an optional letter, 9 an optional digit and a an optional
    // letter or digit, so both "ABC 1234" and "ABC 1D23" fit. The 1 keeps the mask's literal space
    // in the stored value, which matters wherever plates are compared as text.
    f->FieldByName(QStringLiteral("PLACA"))->EditMask = QStringLiteral("lll 9a99;1;_");
    edtPlaca->SetDataField(QStringLiteral("PLACA"));  // shown again through its mask
    // Marks that the exit handlers below are run by the program. PrecoExit then neither replaces
    // the stored toll nor moves the focus.
    abrindo = true;
    // NaturezaExit compares with this value, so opening a bill does not look up its CFOP again
    // over the stored one. On a new bill it is normally null, so the first nature entered starts
    // the lookup.
    naturezaAbertura = f->FieldByName(QStringLiteral("ID_NATUREZA_CARGA"))->Value();
    PageControl1->SetActivePage(tsCTRC);
    // The state is tested here and not passed in: a new bill needs values, while a stored one
    // needs the descriptions for its codes.
    if (inserindo(f)) {
        // The list's insert defaults.
        auto zero = [f](const char *col) { f->FieldByName(QString::fromLatin1(col))->SetAsInteger(0); };
        f->FieldByName(QStringLiteral("NOTA_PROPRIA"))->SetAsInteger(1);
        // Amounts start at 0 and not null, so that the sums work and the edits show 0,00 from the
        // start.
        for (const char *col : {"PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO", "TIPO_SERVICO", "CODIGO_FRETE", "LIBERADO", "VALOR_SUBTOTAL",
                                "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA",
                                "ALIQUOTA_REDUCAO", "VALOR_ICMS"})
            zero(col);
        f->FieldByName(QStringLiteral("TIPO_VIAGEM"))->SetAsString(QStringLiteral("I"));
        f->FieldByName(QStringLiteral("TIPO_CONHECIMENTO"))->SetAsString(QStringLiteral("N"));
        f->FieldByName(QStringLiteral("SITUACAO_CTE"))->SetAsString(QStringLiteral("D"));
        f->FieldByName(QStringLiteral("TIPO_FRETE"))->SetAsString(QStringLiteral("P"));
        f->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("P"));
        // Its own key, number and series.
        f->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_PEC.SQ_FRETE_CTRC")));
        // Remembered so that the save can tell an untouched proposal, which may be moved on, from
        // a number typed by the user, which is kept.
        numeroProposto = NumeroCTRC(Empresa(), parametros);
        f->FieldByName(QStringLiteral("NUMERO_CTRC"))->SetAsFloat(numeroProposto);
        f->FieldByName(QStringLiteral("SERIE"))->SetAsString(SerieCTRC(parametros));
        f->FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDate(QDate::currentDate());
        f->FieldByName(QStringLiteral("QUEMPAGA"))->SetAsInteger(0);
        // A starting choice; picking a price with its own type replaces it in PrecoExit.
        f->FieldByName(QStringLiteral("TIPO_PRECO"))->SetAsInteger(3);
        f->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Empresa());
    } else {
        // Runs the exit handlers for the codes that are filled in, to rebuild labels that are not
        // stored. Empty codes are skipped: NaturezaExit, for one, would greet the user with a
        // message and jump to another page.
        if (!falta(f->FieldByName(QStringLiteral("ID_ENTIDADE_REMETENTE"))))
            RemetenteExit();
        if (!falta(f->FieldByName(QStringLiteral("ID_ENTIDADE_DESTINATARIO"))))
            DestinatarioExit();
        if (!falta(f->FieldByName(QStringLiteral("ID_NATUREZA_CARGA"))))
            NaturezaExit();
        if (!falta(f->FieldByName(QStringLiteral("ID_CIDADE_PLACA"))))
            CidadeExit(edtCidadePlaca, lblCidadePlaca);
        if (!falta(f->FieldByName(QStringLiteral("ID_PRECO_FRETE"))))
            PrecoExit();
        if (!falta(f->FieldByName(QStringLiteral("ID_CIDADE_COLETA"))))
            CidadeExit(edtColeta, lblColeta);
        if (!falta(f->FieldByName(QStringLiteral("ID_CIDADE_ENTREGA"))))
            CidadeExit(edtEntrega, lblEntrega);
        // Must follow RemetenteExit, because the property's address and registration replace the
        // entity's in the same labels. The box has to be ticked as well as the code filled.
        if (f->FieldByName(QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"))->AsInteger() == 1 && !falta(f->FieldByName(QStringLiteral("ID_PROPRIEDADE_REMETENTE"))))
            PropriedadeExit(true);
        if (f->FieldByName(QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"))->AsInteger() == 1 &&
            !falta(f->FieldByName(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"))))
            PropriedadeExit(false);
    }
    abrindo = false;
    AbreNotas();
    edtPropRemetente->setVisible(f->FieldByName(QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"))->AsInteger() == 1);
    b_PropRemetente->setVisible(edtPropRemetente->isVisible());
    edtPropDestinatario->setVisible(f->FieldByName(QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"))->AsInteger() == 1);
    b_PropDestinatario->setVisible(edtPropDestinatario->isVisible());
    // Brand, plates and state are open for typing when there is no vehicle code. VeiculoExit is
    // not run on opening, so the stored vehicle data is shown as saved.
    HabilitaBotoesVeiculo(falta(f->FieldByName(QStringLiteral("CODIGO_VEICULO"))));
    // Run for new and stored bills alike, to set the description and to enable or lock the
    // reduction rate.
    SituacaoExit();
    // On a released bill the first two pages, the cargo box and the note buttons are disabled. The
    // notes page itself stays enabled, so its grid can still be looked through.
    const bool liberado = f->FieldByName(QStringLiteral("LIBERADO"))->AsInteger() == 1;
    tsCTRC->setEnabled(!liberado);
    tsDadosAdicionais->setEnabled(!liberado);
    gbMercadoria->setEnabled(!liberado);
    for (TSpeedButton *b : {b_NotaInclui, b_NotaAltera, b_NotaExclui})
        b->setEnabled(!liberado);
    // The number edit lies on a page that is disabled for a released bill and could not take the
    // focus there.
    if (!liberado)
        SetActiveControl(edtNumero);
}

// Keyboard shortcuts. F8 anywhere, or F3 inside the observation, inserts the standard text; F3
// elsewhere starts the search of the active edit. Handled keys are set to 0, and the rest goes on
// to the base window.
void TF_Fretes_CTRC_Detalhe::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (key == VK_F8 || (key == VK_F3 && ActiveControl() == memoObservacao)) {
        key = 0;
        ObservacaoPadrao();
        return;
    }
    if (key == VK_F3) {
        // An edit without a registered search is not found here, and F3 then reaches the base
        // class like any other key.
        auto it = m_buscas.find(ActiveControl());
        if (it != m_buscas.end()) {
            key = 0;
            it.value()();
            return;
        }
    }
    TF_DetailGrid2::FormKeyDown(key, shift);
}

// Refreshes the sender's labels from the entity. It writes nothing to the bill, so it needs no
// edit state; an empty or unknown code clears the labels.
void TF_Fretes_CTRC_Detalhe::RemetenteExit()
{
    TDataSet *f = Frete();
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ NOME, TRIM(NVL(ENDERECO, ' ') || ' ' || NVL(NUMERO, ' ')) ENDERECO, CIDADE, UF, CNPJ_CPF, INSCRICAO_ESTADUAL\n"
                                     "  FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"),
                      {{QStringLiteral("E"), codigo(f->FieldByName(QStringLiteral("ID_ENTIDADE_REMETENTE")))}});
    const bool achou = !q->IsEmpty();
    auto t = [&](const char *col) { return achou ? q->FieldByName(QString::fromLatin1(col))->AsString() : QString(); };
    lblRemetente->SetCaption(t("NOME"));
    lblEndRemetente->SetCaption(t("ENDERECO"));
    lblCidRemetente->SetCaption(t("CIDADE"));
    lblUfRemetente->SetCaption(t("UF"));
    lblCpfRemetente->SetCaption(t("CNPJ_CPF"));
    lblInscRemetente->SetCaption(t("INSCRICAO_ESTADUAL"));
}

// Refreshes the recipient's labels and, under the condition below, copies the address into the
// bill. It runs on opening as well as on leaving the field.
void TF_Fretes_CTRC_Detalhe::DestinatarioExit()
{
    TDataSet *f = Frete();
    TField *campo = f->FieldByName(QStringLiteral("ID_ENTIDADE_DESTINATARIO"));
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ NOME, TRIM(NVL(ENDERECO, ' ') || ' ' || NVL(NUMERO, ' ')) ENDERECO, CIDADE, UF, CNPJ_CPF,\n"
                                     "       INSCRICAO_ESTADUAL, TIPO_ENTIDADE FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"),
                      {{QStringLiteral("E"), codigo(campo)}});
    const bool achou = !q->IsEmpty();
    auto t = [&](const char *col) { return achou ? q->FieldByName(QString::fromLatin1(col))->AsString() : QString(); };
    lblDestinatario->SetCaption(t("NOME"));
    // The copy is made for a new bill or a changed code. A stored bill whose code is still 10
    // keeps its address, perhaps adjusted by hand, however often the field is left; changing 10 to
    // 12 brings the address of 12. An unknown code leaves the address alone.
    if (achou && editando(f) && (inserindo(f) || campo->Value() != campo->OldValue())) {
        f->FieldByName(QStringLiteral("ENDERECO_DESTINATARIO"))->SetAsString(t("ENDERECO"));
        f->FieldByName(QStringLiteral("CIDADE_DESTINATARIO"))->SetAsString(t("CIDADE"));
        f->FieldByName(QStringLiteral("UF_DESTINATARIO"))->SetAsString(t("UF"));
    }
    lblCpfDestinatario->SetCaption(t("CNPJ_CPF"));
    lblInscDestinatario->SetCaption(t("INSCRICAO_ESTADUAL"));
    // The address can be typed over when the entity's type is 'E'. For other types, and when no
    // entity is found, the three edits are read-only and shown in the menu colour.
    const bool livre = t("TIPO_ENTIDADE") == QLatin1String("E");
    for (TDBEdit *e : {edtEndDestinatario, edtCidDestinatario, edtUfDestinatario}) {
        e->SetReadOnly(!livre);
        SetColor(e, livre ? clr::clWindow : clr::clMenu);
    }
}

// Fills the consignee's data in the bill. The party is optional: an empty or unknown code finds no
// entity and writes nulls, so removing the code also removes the name and the registrations.
void TF_Fretes_CTRC_Detalhe::ConsignatarioExit()
{
    TDataSet *f = Frete();
    TField *campo = f->FieldByName(QStringLiteral("ID_ENTIDADE_CONSIGNATARIO"));
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ NOME, TRIM(NVL(ENDERECO, ' ') || ' ' || NVL(NUMERO, ' ')) ENDERECO, CIDADE, UF, CNPJ_CPF,\n"
                                     "       INSCRICAO_ESTADUAL FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"),
                      {{QStringLiteral("E"), codigo(campo)}});
    // Everything below writes to the bill, and leaving the field must not open it for editing.
    if (!editando(f))
        return;
    const bool achou = !q->IsEmpty();
    auto v = [&](const char *col) { return achou ? q->FieldByName(QString::fromLatin1(col))->Value() : QVariant(); };
    f->FieldByName(QStringLiteral("NOME_CONSIGNATARIO"))->SetValue(v("NOME"));
    // Same rule as for the recipient, but here a code that finds nothing clears the address
    // instead of keeping it: with 10 erased, the value differs from the stored one and nulls are
    // written.
    if (inserindo(f) || campo->Value() != campo->OldValue()) {
        f->FieldByName(QStringLiteral("ENDERECO_CONSIGNATARIO"))->SetValue(v("ENDERECO"));
        f->FieldByName(QStringLiteral("CIDADE_CONSIGNATARIO"))->SetValue(v("CIDADE"));
        f->FieldByName(QStringLiteral("UF_CONSIGNATARIO"))->SetValue(v("UF"));
    }
    f->FieldByName(QStringLiteral("CPF_CNPJ_CONSIGNATARIO"))->SetValue(v("CNPJ_CPF"));
    f->FieldByName(QStringLiteral("RG_INSC_CONSIGNATARIO"))->SetValue(v("INSCRICAO_ESTADUAL"));
}

// Puts the rural property's data in place of the entity's. For the sender that means labels; for
// the recipient also the address stored in the bill, whose description takes the place of the
// street.
void TF_Fretes_CTRC_Detalhe::PropriedadeExit(bool remetente)
{
    TDataSet *f = Frete();
    TField *campo = f->FieldByName(remetente ? QStringLiteral("ID_PROPRIEDADE_REMETENTE") : QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"));
    // A property without its own CNPJ shows the owner's CNPJ or CPF. City and state come from the
    // postal code through outer joins, so a property without one is still found.
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ P.DESCRICAO, C.DESCRICAO CIDADE, C.UF, NVL(P.CNPJ_PROPRIEDADE, E.CNPJ_CPF) CNPJ, P.INSCRICAO_PRODUTOR\n"
                                     "  FROM NOVRA_PEC.PROPRIEDADE_RURAL P\n"
                                     "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                     "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = P.CEP\n"
                                     "  LEFT JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                                     " WHERE P.ID_PROPRIEDADE_RURAL = :P"),
                      {{QStringLiteral("P"), codigo(campo)}});
    // No property: what the entity's exit handler put there stays.
    if (q->IsEmpty())
        return;
    auto t = [&](const char *col) { return q->FieldByName(QString::fromLatin1(col))->AsString(); };
    if (remetente) {
        lblEndRemetente->SetCaption(t("DESCRICAO"));
        lblCidRemetente->SetCaption(t("CIDADE"));
        lblUfRemetente->SetCaption(t("UF"));
        lblCpfRemetente->SetCaption(t("CNPJ"));
        lblInscRemetente->SetCaption(t("INSCRICAO_PRODUTOR"));
        return;
    }
    // As in DestinatarioExit, the stored address gives way on a new bill or when the property code
    // has changed.
    if (editando(f) && (inserindo(f) || campo->Value() != campo->OldValue())) {
        f->FieldByName(QStringLiteral("ENDERECO_DESTINATARIO"))->SetAsString(t("DESCRICAO"));
        f->FieldByName(QStringLiteral("CIDADE_DESTINATARIO"))->SetAsString(t("CIDADE"));
        f->FieldByName(QStringLiteral("UF_DESTINATARIO"))->SetAsString(t("UF"));
    }
    lblCpfDestinatario->SetCaption(t("CNPJ"));
    lblInscDestinatario->SetCaption(t("INSCRICAO_PRODUTOR"));
}

// Shows or hides the property's edit and button with the check box.
void TF_Fretes_CTRC_Detalhe::PropriedadeClick(bool remetente)
{
    TDBCheckBox *box = remetente ? ckPropRemetente : ckPropDestinatario;
    TDBEdit *campo = remetente ? edtPropRemetente : edtPropDestinatario;
    TSpeedButton *b = remetente ? b_PropRemetente : b_PropDestinatario;
    campo->setVisible(box->isChecked());
    b->setVisible(box->isChecked());
    // Unticking also clears the code, so the bill does not keep a property the user can no longer
    // see. Outside an edit the value is left alone.
    if (!box->isChecked() && campo->Field() && !campo->Field()->IsNull() && editando(Frete()))
        campo->Field()->Clear();
}

// Shows "city - state" beside a city code. Serves collection, delivery and the plate's city, which
// is why the edit and its label are passed in.
void TF_Fretes_CTRC_Detalhe::CidadeExit(TDBEdit *campo, TLabel *rotulo)
{
    const double id = codigo(campo->Field());
    if (id == 0) {
        rotulo->SetCaption(QString());
        return;
    }
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ DESCRICAO, UF FROM NOVRA_FIN.CIDADE WHERE ID_CIDADE = :C"), {{QStringLiteral("C"), id}});
    rotulo->SetCaption(q->IsEmpty() ? QString()
                                    : q->FieldByName(QStringLiteral("DESCRICAO"))->AsString() + QStringLiteral(" - ") + q->FieldByName(QStringLiteral("UF"))->AsString());
}

// Checks the state of the plate. Blank is accepted; an unknown one shows a message, returns the
// focus to the field and yields false.
bool TF_Fretes_CTRC_Detalhe::UfPlacaExit()
{
    TField *uf = Frete()->FieldByName(QStringLiteral("UF_PLACA"));
    if (vazio(uf))
        return true;
    // The lookup trims and uses capitals, so "sp" is recognised as SP. The field keeps what was
    // typed.
    if (BuscaValor(QStringLiteral("NOVRA_MAT.ESTADO"), QStringLiteral("NOME"), QStringLiteral("UF"), QString(), uf->AsString().trimmed().toUpper()).isNull()) {
        MessageBox(QStringLiteral("Unidade de Federação não localizada! Verifique se foi informada corretamente."), kCaption, MB_OK | MB_ICONINFORMATION);
        SetActiveControl(edtUfPlaca);
        return false;
    }
    return true;
}

// Keeps the carrier's name in the row in step with its code; when the lookup finds nothing, the
// old name does not remain beside the new code. Without an edit in progress nothing changes.
void TF_Fretes_CTRC_Detalhe::TransportadoraExit()
{
    TDataSet *f = Frete();
    if (!editando(f))
        return;
    f->FieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(),
                              codigo(f->FieldByName(QStringLiteral("TRANSPORTADORA")))));
}

// Does for the driver what TransportadoraExit does for the carrier.
void TF_Fretes_CTRC_Detalhe::MotoristaExit()
{
    TDataSet *f = Frete();
    if (!editando(f))
        return;
    f->FieldByName(QStringLiteral("NOME_MOTORISTA"))
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_RH.FUNCIONARIO"), QStringLiteral("NOME"), QStringLiteral("ID_FUNCIONARIO"), QString(),
                              codigo(f->FieldByName(QStringLiteral("CODIGO_MOTORISTA")))));
}

// Opens or locks the fields that a vehicle record supplies. With false the plate's city is left as
// it is, since the vehicle query brings no city and the user still has to enter it.
void TF_Fretes_CTRC_Detalhe::HabilitaBotoesVeiculo(bool libera)
{
    for (TDBEdit *e : {edtMarca, edtPlaca, edtUfPlaca, edtCarreta}) {
        e->setEnabled(libera);
        SetColor(e, libera ? clr::clWindow : kTravado);
    }
    b_UfPlaca->setEnabled(libera);
    if (libera) {
        edtCidadePlaca->setEnabled(true);
        SetColor(edtCidadePlaca, clr::clWindow);
        b_CidadePlaca->setEnabled(true);
    }
}

// Copies the vehicle's description, brand, plates and state into the bill and locks them. Without
// a code the same fields are opened, so an unregistered truck can be described by hand.
void TF_Fretes_CTRC_Detalhe::VeiculoExit()
{
    TDataSet *f = Frete();
    const double veiculo = codigo(f->FieldByName(QStringLiteral("CODIGO_VEICULO")));
    if (veiculo == 0) {
        HabilitaBotoesVeiculo(true);
        return;
    }
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO,\n"
                                     "       SUBSTR(M.DESCRICAO, 1, 15) MARCA, E.NUMERO_PLACA, E.UF_PLACA, E.PLACA_CARRETA\n"
                                     "  FROM NOVRA_FRO.EQUIPAMENTO E\n"
                                     "  LEFT JOIN NOVRA_FRO.MODELO MO ON MO.CODIGO_MODELO = E.CODIGO_MODELO\n"
                                     "  LEFT JOIN NOVRA_FRO.MARCA M ON M.CODIGO_MARCA = MO.CODIGO_MARCA\n"
                                     " WHERE E.CODIGO_EQUIPAMENTO = :V"),
                      {{QStringLiteral("V"), veiculo}});
    // An unknown code gets a message and the focus back, with the fields left open. A vehicle
    // whose description comes out null is treated as unknown too.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("DESCRICAO"))->IsNull()) {
        MessageBox(QStringLiteral("O veículo informado não existe cadastrado no módulo patrimonial!"), kCaption, MB_OK | MB_ICONERROR);
        SetActiveControl(edtVeiculo);
        HabilitaBotoesVeiculo(true);
        return;
    }
    if (editando(f)) {
        f->FieldByName(QStringLiteral("DESCRICAO_VEICULO"))->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        f->FieldByName(QStringLiteral("MARCA_VEICULO"))->SetValue(q->FieldByName(QStringLiteral("MARCA"))->Value());
        f->FieldByName(QStringLiteral("PLACA"))->SetValue(q->FieldByName(QStringLiteral("NUMERO_PLACA"))->Value());
        f->FieldByName(QStringLiteral("UF_PLACA"))->SetValue(q->FieldByName(QStringLiteral("UF_PLACA"))->Value());
        // The list's display copy of the state, written together with the real column so that both
        // show the same until the list is read again.
        f->FieldByName(QStringLiteral("UF_PLACA_V"))->SetValue(q->FieldByName(QStringLiteral("UF_PLACA"))->Value());
        f->FieldByName(QStringLiteral("PLACA_CARRETA"))->SetValue(q->FieldByName(QStringLiteral("PLACA_CARRETA"))->Value());
    }
    // The focus moves before the lock: city is the first field still to be filled, and the fields
    // about to be disabled might otherwise be holding it.
    SetActiveControl(edtCidadePlaca);
    HabilitaBotoesVeiculo(false);
}

// Shows the situation's description and opens the reduction rate when the situation has a
// reduction type. AntesGravar applies the same test before demanding a rate.
void TF_Fretes_CTRC_Detalhe::SituacaoExit()
{
    TField *s = Frete()->FieldByName(QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"));
    bool reducao = false;
    QString descricao;
    // Tests for blank and not for zero, because 0 is the situation "00".
    if (!vazio(s)) {
        auto q = situacaoTributaria(s);
        if (!q->IsEmpty()) {
            reducao = q->FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"))->AsInteger() != 0;
            descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        }
    }
    lblSituacao->SetCaption(descricao);
    edtAliquotaReducao->setEnabled(reducao);
    SetColor(edtAliquotaReducao, reducao ? clr::clWindow : kTravado);
}

// Proposes the emission date as the return date and leaves a date already entered alone.
// AntesGravar does the same for a bill saved without passing through this field.
void TF_Fretes_CTRC_Detalhe::EmissaoExit()
{
    TDataSet *f = Frete();
    if (editando(f) && f->FieldByName(QStringLiteral("DATA_RETORNO"))->IsNull())
        f->FieldByName(QStringLiteral("DATA_RETORNO"))->SetValue(f->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
}

// Requires the cargo nature, shows its description and, when it has changed, looks up the CFOP
// again. Returns false after taking the user to the empty field.
bool TF_Fretes_CTRC_Detalhe::NaturezaExit()
{
    TDataSet *f = Frete();
    TField *n = f->FieldByName(QStringLiteral("ID_NATUREZA_CARGA"));
    if (falta(n)) {
        MessageBox(QStringLiteral("A Natureza da Carga é de preenchimento Obrigatório!"), kCaption, MB_OK | MB_ICONINFORMATION);
        PageControl1->SetActivePage(tsNotas);
        SetActiveControl(edtNatureza);
        return false;
    }
    lblNatureza->SetCaption(
        BuscaValor(QStringLiteral("NOVRA_PEC.NATUREZA_CARGA"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_NATUREZA_CARGA"), QString(), n->AsFloat()).toString());
    // Compared with the nature at opening, so the lookup does not replace the stored CFOP of an
    // unchanged bill. A missing payer is passed as -1, which falls outside the accepted range. The
    // sender's state is read from its label, so with a rural property it is the property's state.
    if (n->Value() != naturezaAbertura)
        Frete_Natureza_Operacao(f->FieldByName(QStringLiteral("QUEMPAGA"))->IsNull() ? -1 : f->FieldByName(QStringLiteral("QUEMPAGA"))->AsInteger(),
                                lblUfRemetente->Caption(), f->FieldByName(QStringLiteral("UF_DESTINATARIO"))->AsString());
    return true;
}

// Sets the bill's CFOP from the states of sender and recipient. Each missing piece of data stops
// it with its own message; the payer has to lie between 0 and 3, while the lookup itself goes by
// the two states.
void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int pagador, const QString &ufRemetente, const QString &ufDestinatario)
{
    // A lone dash is treated like a blank.
    auto semUf = [](const QString &uf) { return uf.trimmed().isEmpty() || uf.trimmed() == QLatin1String("-"); };
    if (semUf(ufRemetente)) {
        MessageBox(QStringLiteral("U.F. do Remetente inexistente ou não Informado!"), kCaption, MB_OK);
        return;
    }
    if (semUf(ufDestinatario)) {
        MessageBox(QStringLiteral("U.F. do Destinatário inexistente ou não Informado!"), kCaption, MB_OK);
        return;
    }
    if (pagador < 0 || pagador > 3) {
        MessageBox(QStringLiteral("Tipo de Frete(Pago/A Pagar) não Informado!"), kCaption, MB_OK);
        return;
    }
    const QVariant cfop = NaturezaOperacaoFrete(ufRemetente.trimmed(), ufDestinatario.trimmed());
    // No rule for this pair of states: the current CFOP stays and the bill is not put into edit.
    if (cfop.isNull())
        return;
    TDataSet *f = Frete();
    if (!editando(f))
        f->Edit();
    f->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(cfop);
}

// Loads the chosen price and carries it through the bill: price per tonne, freight type, toll,
// subtotal and total. FormShow also calls it, with abrindo raised, to rebuild the labels.
void TF_Fretes_CTRC_Detalhe::PrecoExit()
{
    TDataSet *f = Frete();
    TField *preco = f->FieldByName(QStringLiteral("ID_PRECO_FRETE"));
    // A price of 0 per tonne makes SubtotalEnter leave the subtotal alone, so without a price code
    // the freight value can be typed by hand.
    if (falta(preco)) {
        precoTonelada = 0;
        lblPreco->SetCaption(QString());
        lblValorTonelada->SetCaption(QString());
        abrindo = false;
        return;
    }
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ VALOR_FRETE, NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE, TIPO_FRETE\n"
                                     "  FROM NOVRA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :P AND CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("P"), preco->AsFloat()}, {QStringLiteral("EMPRESA"), Empresa()}});
    // A code that does not exist, or that belongs to another company, is refused: the query asks
    // for both. The field is cleared and gets the focus back.
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Código preço frete inválido"), kCaption, MB_OK | MB_ICONERROR);
        SetActiveControl(edtPreco);
        if (editando(f))
            preco->Clear();
        abrindo = false;
        return;
    }
    // Kept in a member because SubtotalEnter needs it each time the subtotal is entered.
    precoTonelada = q->FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat();
    lblPreco->SetCaption(q->FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString());
    if (!editando(f))
        f->Edit();
    // Prices without a type keep the one chosen on the bill.
    if (!q->FieldByName(QStringLiteral("TIPO_FRETE"))->IsNull())
        f->FieldByName(QStringLiteral("TIPO_PRECO"))->SetAsInteger(q->FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger());
    // The table's toll is taken when the user has changed the price. On opening, or when the same
    // code is confirmed, a toll adjusted by hand survives.
    if (!abrindo && preco->Value() != precoEntrada)
        f->FieldByName(QStringLiteral("VALOR_PEDAGIO"))->SetAsFloat(q->FieldByName(QStringLiteral("VALOR_PEDAGIO"))->AsFloat());
    lblValorTonelada->SetCaption(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(precoTonelada, 'f', 2));
    // While the window is opening the focus is left to FormShow, which chooses the first control
    // itself.
    if (!abrindo)
        SetActiveControl(edtSubtotal);
    // The subtotal goes first because the total adds it up; in the other order the base would
    // still hold the previous freight value.
    SubtotalEnter();
    Calcula_Total();
    abrindo = false;
}

// Recomputes the freight value from weight and price each time the subtotal is entered. With both
// present, a value typed earlier is replaced; with either missing, the typed value stands.
void TF_Fretes_CTRC_Detalhe::SubtotalEnter()
{
    TDataSet *f = Frete();
    const double peso = f->FieldByName(QStringLiteral("PESO_FRETE"))->AsFloat();
    if (!(precoTonelada > 0 && peso > 0))
        return;
    if (!editando(f))
        f->Edit();
    f->FieldByName(QStringLiteral("VALOR_SUBTOTAL"))->SetAsFloat(SubtotalFrete(peso, precoTonelada));
}

// Computes the ICMS from base and rate, then the total. A base of 1100 and a rate of 12 store
// 132.00, which Calcula_Total adds to the total if the parameters say so.
void TF_Fretes_CTRC_Detalhe::AliquotaExit()
{
    const QString base = edtBase->text().trimmed(), aliquota = edtAliquota->text().trimmed();
    // Reads the edits' text, so zero appears as the formatted "0,00" with a decimal comma. If base
    // or rate is empty or zero, the tax already in the bill is kept.
    auto semValor = [](const QString &t) { return t.isEmpty() || t == QLatin1String("0,00"); };
    if (semValor(base) || semValor(aliquota))
        return;
    TDataSet *f = Frete();
    if (!editando(f))
        f->Edit();
    f->FieldByName(QStringLiteral("VALOR_ICMS"))
        ->SetAsFloat(ValorIcmsFrete(f->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat(), f->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat()));
    // Has to come after the tax is written, since the total may include it.
    Calcula_Total();
}

// Writes the base and the total from the parts currently in the bill. It takes VALOR_ICMS as it
// stands; AliquotaExit is where the tax is computed.
void TF_Fretes_CTRC_Detalhe::Calcula_Total()
{
    TDataSet *f = Frete();
    // Called when fields are merely entered or left, so it must not open a bill for editing.
    if (!editando(f))
        return;
    auto v = [f](const char *col) { return f->FieldByName(QString::fromLatin1(col))->AsFloat(); };
    const TTotalFrete t = CalculaTotalFrete(v("VALOR_SUBTOTAL"), v("VALOR_SEC_CAT"), v("VALOR_DESPESAS"), v("VALOR_PEDAGIO"), v("VALOR_OUTROS"), v("VALOR_ICMS"),
                                            parametros.icmsPagoTomador);
    f->FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(t.base);
    f->FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(t.total);
}

// Adds the company's standard text from the parameters to the observation, on a new line if there
// is text already.
void TF_Fretes_CTRC_Detalhe::ObservacaoPadrao()
{
    TDataSet *f = Frete();
    const QString atual = f->FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
    // Existing text of 93 characters or more refuses the insertion with a message; up to 92 it
    // goes ahead.
    if (atual.size() > 92) {
        MessageBox(QStringLiteral("Não há espaço suficiente para colar a Observação padrão!!!"), kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!editando(f))
        f->Edit();
    f->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(atual.isEmpty() ? parametros.observacaoCtrc : atual + QLatin1Char('\n') + parametros.observacaoCtrc);
}

// Adds the transport temperature text. It goes by the transported note held in the bill itself,
// not by the rows of the notes grid; NOTA_PROPRIA starts as 1 on a new bill, as the lookup
// requires.
void TF_Fretes_CTRC_Detalhe::CondicoesEspeciais()
{
    TDataSet *f = Frete();
    const QString texto =
        CondicoesEspeciaisTransporte(f->FieldByName(QStringLiteral("NOTA_SAIDA_TRANSPORTADA"))->Value(), f->FieldByName(QStringLiteral("NOTA_PROPRIA"))->AsInteger());
    const QString atual = f->FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
    if (!editando(f))
        f->Edit();
    f->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(atual.isEmpty() ? texto : atual + QLatin1Char('\n') + texto);
}

// Ends a save that cannot go on. Abort raises the VCL's silent exception, so this does not return
// to AntesGravar and the post does not happen; the checks there need no return after it.
void TF_Fretes_CTRC_Detalhe::falha(const QString &mensagem, TTabSheet *pagina, QWidget *campo, int icone)
{
    // An empty message is for cases where the user has just answered a question and needs no
    // second window.
    if (!mensagem.isEmpty())
        MessageBox(mensagem, kCaption, MB_OK | icone);
    // The page is brought forward first, because a control on a hidden page cannot take the focus.
    // For the same reason a disabled control is skipped.
    if (pagina)
        PageControl1->SetActivePage(pagina);
    if (campo && campo->isEnabled())
        SetActiveControl(campo);
    Abort();
}

// Last gate before the bill is posted. It fills what can be derived, checks the fields in an order
// that takes the user to the first problem, asks about doubtful cases and finally settles the
// number. The number comes last so that the lock is not taken for a bill that a check would still
// turn away.
void TF_Fretes_CTRC_Detalhe::AntesGravar(TDataSet *ds)
{
    auto f = [ds](const char *col) { return ds->FieldByName(QString::fromLatin1(col)); };
    // With no emission date either, this copies a null, and the emission check just below stops
    // the save.
    if (f("DATA_RETORNO")->IsNull())
        f("DATA_RETORNO")->SetValue(f("DATA_EMISSAO")->Value());
    if (f("NUMERO_CTRC")->IsNull())
        falha(QStringLiteral("É necessário Informar o número CTRC!"), tsCTRC, edtNumero);
    if (f("DATA_EMISSAO")->IsNull())
        falha(QStringLiteral("É necessário Informar a data de Emissão!"), tsCTRC, edtEmissao);
    // Companies that issue CT-e have further required fields: invoice value, ICMS situation, payer
    // and vehicle. Parties, cities and CFOP are checked again further down for companies that do
    // not.
    if (parametros.utilizaCte == 1) {
        if (falta(f("ID_CIDADE_COLETA")))
            falha(QStringLiteral("É necessário Informar o Local de Coleta!"), tsDadosAdicionais, edtColeta);
        // Null is refused, zero is accepted.
        if (f("TOTAL_FATURA")->IsNull())
            falha(QStringLiteral("É necessário Informar o Valor da Fatura!"), tsNotas, edtTotalFatura);
        if (falta(f("ID_CIDADE_ENTREGA")))
            falha(QStringLiteral("É necessário Informar o Local da Entrega!"), tsDadosAdicionais, edtEntrega);
        if (falta(f("ID_ENTIDADE_REMETENTE")))
            falha(QStringLiteral("É necessário Informar dados do Remetente!"), tsCTRC, edtRemetente);
        if (falta(f("ID_ENTIDADE_DESTINATARIO")))
            falha(QStringLiteral("É necessário Informar dados do Destinatário!"), tsCTRC, edtDestinatario);
        // Also tested for null and not for zero, because situation 0 is valid.
        if (f("SITUACAO_TRIBUTACAO_ICMS")->IsNull())
            falha(QStringLiteral("É necessário Informar a Situação Tributária do ICMS!"), tsCTRC, edtSituacao);
        auto st = situacaoTributaria(f("SITUACAO_TRIBUTACAO_ICMS"));
        // A situation with a reduction type needs a rate other than 0; SituacaoExit has opened the
        // field for it by the same test.
        if (!st->IsEmpty() && st->FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"))->AsInteger() != 0 && f("ALIQUOTA_REDUCAO")->AsFloat() == 0)
            falha(QStringLiteral("É necessário informar o campo Alíquota de Redução!"), tsCTRC, edtAliquotaReducao);
        if (falta(f("CODIGO_NATUREZA_OPERACAO")))
            falha(QStringLiteral("É necessário Informar o CFOP."), tsCTRC, edtCfop);
        if (f("QUEMPAGA")->IsNull())
            falha(QStringLiteral("É necessário Informar o campo Quem Paga do Frete!"), tsCTRC, rgQuemPaga);
        if (falta(f("CODIGO_VEICULO")))
            falha(QStringLiteral("É necessário Informar o campo Código Veículo!"), tsCTRC, edtVeiculo);
        if (edtSituacao->text().trimmed().isEmpty())
            falha(QStringLiteral("É necessário Informar a Situação Tributária do ICMS!"), tsCTRC, edtSituacao);
        if (st->IsEmpty())
            falha(QStringLiteral("Situação Tributária ICMS inexistente !"), tsCTRC, edtSituacao, MB_ICONERROR);
    }
    // Written in capitals before the later checks, so the text is already changed on screen if one
    // of them stops the save.
    f("OBSERVACAO")->SetAsString(f("OBSERVACAO")->AsString().toUpper());
    // The bill is stored under the company selected in the list, whatever the row held before.
    f("CODIGO_EMPRESA")->SetAsFloat(Empresa());
    // A new bill has no alteration to record. One that was stored in order to add a note is in
    // edit state afterwards, so its next save counts as an alteration.
    if (!inserindo(ds)) {
        f("USUARIO_ALTERACAO")->SetAsString(UsuarioBanco());
        f("ALTERADO")->SetAsInteger(1);
    }
    if (falta(f("ID_ENTIDADE_REMETENTE")))
        falha(QStringLiteral("O campo Entidade do Remetente não foi informado!"), tsCTRC, edtRemetente);
    if (falta(f("ID_ENTIDADE_DESTINATARIO")))
        falha(QStringLiteral("O campo Entidade do Destinatário não foi informado!"), tsCTRC, edtDestinatario);
    if (falta(f("ID_NATUREZA_CARGA")))
        falha(QStringLiteral("O campo Natureza Carga não foi informado!"), tsNotas, edtNatureza);
    if (falta(f("ID_CIDADE_COLETA")))
        falha(QStringLiteral("O campo Local de Coleta não foi informado!"), tsDadosAdicionais, edtColeta);
    if (falta(f("ID_CIDADE_ENTREGA")))
        falha(QStringLiteral("O campo Local de Entrega não foi informado!"), tsDadosAdicionais, edtEntrega);
    if (falta(f("CODIGO_NATUREZA_OPERACAO")))
        falha(QStringLiteral("O campo CFOP não foi informado!"), tsCTRC, edtCfop);
    // The code may have been typed instead of searched, so its existence and its type 'S' are
    // confirmed here.
    if (consulta(QStringLiteral("SELECT /*PRG# 5129*/ 1 FROM NOVRA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
                 {{QStringLiteral("C"), f("CODIGO_NATUREZA_OPERACAO")->AsFloat()}})
            ->IsEmpty())
        falha(QStringLiteral("Natureza de Operação inexistente !"), tsCTRC, edtCfop, MB_ICONERROR);
    // The trip is optional. If given, its driver and plate should match the bill's; a null driver
    // or plate equals nothing in SQL, so it also leads to the question.
    if (!falta(f("ID_VIAGEM_TRANSPORTADORA"))) {
        const bool confere = !consulta(QStringLiteral("SELECT /*PRG# 5129*/ 1 FROM NOVRA_VEN.VIAGEM_TRANSPORTADORA\n"
                                                      " WHERE ID_VIAGEM_TRANSPORTADORA = :V AND CODIGO_MOTORISTA = :M AND PLACA_VEICULO = :P"),
                                      {{QStringLiteral("V"), f("ID_VIAGEM_TRANSPORTADORA")->AsFloat()},
                                       {QStringLiteral("M"), f("CODIGO_MOTORISTA")->Value()},
                                       {QStringLiteral("P"), f("PLACA")->Value()}})
                                  ->IsEmpty();
        // A mismatch is a warning: Yes goes on with the save, and any other answer stops it
        // without a further message.
        if (!confere && MessageBox(QStringLiteral("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? "), kCaption,
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            falha(QString(), nullptr, nullptr);
    }
    // For CT-e the vehicle's own record must carry the carrier registration number, RNTRC. No page
    // or field is passed, since it is corrected in the vehicle's register and not in this window.
    if (!falta(f("CODIGO_VEICULO")) && parametros.utilizaCte == 1) {
        auto e = consulta(QStringLiteral("SELECT /*PRG# 5129*/ RNTRC FROM NOVRA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :V"),
                          {{QStringLiteral("V"), f("CODIGO_VEICULO")->AsFloat()}});
        if (!e->IsEmpty() && vazio(e->FieldByName(QStringLiteral("RNTRC"))))
            falha(QStringLiteral("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!"), nullptr, nullptr, MB_ICONERROR);
    }
    // Asks when the outgoing freight category is marked for record 70 and the transported note
    // lacks its series, emission date, total or model. The terms are tested from left to right, so
    // the question appears only after the others have held, and Yes lets the bill through
    // incomplete.
    if (!parametros.categoriaFreteSaida.isNull() &&
        BuscaValor(QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("REGISTRO_70"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
                   parametros.categoriaFreteSaida)
                .toInt() == 1 &&
        (vazio(f("SERIE_NF_TRANSPORTADA")) || f("EMISSAO_NF_TRANSPORTADA")->IsNull() || f("TOTAL_NF_TRANSPORTADA")->IsNull() ||
         vazio(f("MODELO_NF_TRANSPORTADA"))) &&
        MessageBox(QStringLiteral("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o arquivo 70 do "
                                  "Sintegra,e está faltando informar alguns campos referente a nota fiscal transportada, essas informações são necessárias "
                                  "para geração do Sintegra. Deseja Continuar? "),
                   kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        falha(QString(), nullptr, nullptr);
    // The number proposed at show is taken again here, inside the save's transaction and under
    // the numbering's lock, held to the commit: a bill of the same numbering saved meanwhile, or
    // being saved now on another workstation, moves this one on.
    if (inserindo(ds) && numeroProposto != 0 && f("NUMERO_CTRC")->AsFloat() == numeroProposto) {
        // The lock must precede the reading. Read first, two workstations could both find 60 as
        // the highest number and both save 61; with the lock, the second waits and then reads 61.
        TravaNumeracao(EmpresaDaNumeracao(Empresa(), parametros));
        const double agora = NumeroCTRC(Empresa(), parametros);
        // Moves the number upwards only. Proposed 61 and read 62: another bill took 61, so this
        // one is stored as 62. Read 61 again, or less after a deletion: the number the user has
        // seen stays.
        if (agora > numeroProposto)
            f("NUMERO_CTRC")->SetAsFloat(agora);
    }
}

// ---------------------------------------------------------------------------------------------
// Notes

void TF_Fretes_CTRC_Detalhe::NotaInclui()
{
    // Stores the bill before its first note, because the note refers to the bill's id. Grava runs
    // the checks of AntesGravar, so a bill that fails them stops here and the note editor does not
    // open. Edit then returns the bill to the state the user left it in.
    TDataSet *f = Frete();
    if (editando(f)) {
        Grava();
        f->Edit();
    }
    TQuery *notas = Q_Notas;
    editorNotas->NovoRegistro(notas);
    // Reads the notes again, so the grid shows the stored rows with their joined key and
    // descriptions.
    AbreNotas();
}

// Also reached by a double-click in the grid, which can happen with no rows, hence the test for an
// empty query.
void TF_Fretes_CTRC_Detalhe::NotaAltera()
{
    if (Q_Notas->IsEmpty())
        return;
    TQuery *notas = Q_Notas;
    editorNotas->AlteraRegistro(notas);
    AbreNotas();
}

// With no rows there is nothing to delete; afterwards the grid is reloaded like after the other
// note actions.
void TF_Fretes_CTRC_Detalhe::NotaExclui()
{
    if (Q_Notas->IsEmpty())
        return;
    TQuery *notas = Q_Notas;
    editorNotas->ExcluiRegistro(notas);
    AbreNotas();
}

// ---------------------------------------------------------------------------------------------

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe *owner) : TF_DetailGrid2(owner), m_editor(owner)
{
    setObjectName(QStringLiteral("F_Frete_CTRC_Nota"));
    SetCaption(QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
    // The note editor has no query of its own: it edits the current row of the owner's Q_Notas, so
    // both must exist when this runs.
    TDataSource *ds = owner->DS_Notas;
    auto edit = [ds](QWidget *pai, const char *nome, const char *coluna) {
        auto *e = new TDBEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(coluna));
        return e;
    };
    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("  Espécie  ")));
    cbEspecie = new TDBComboBox(Panel_Client);
    cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
    // The stored models. Whatever differs from "1A" is laid out as an NF-e.
    cbEspecie->addItems({QStringLiteral("55"), QStringLiteral("1A")});
    cbEspecie->setToolTip(QStringLiteral("55 NFe, 1A NF Modelo 1A"));
    cbEspecie->SetDataSource(ds);
    cbEspecie->SetDataField(QStringLiteral("MODELO_NF"));
    topo->addWidget(cbEspecie);
    topo->addStretch(1);
    corpo->addLayout(topo);

    pnlNFe = new TPanel(Panel_Client);
    pnlNFe->setObjectName(QStringLiteral("pnlNFe"));
    auto *ln = new QVBoxLayout(pnlNFe);
    ckPropria = new TDBCheckBox(pnlNFe, QStringLiteral("Nota Fiscal Própria"));
    ckPropria->setObjectName(QStringLiteral("ckPropria"));
    ckPropria->SetDataSource(ds);
    ckPropria->SetDataField(QStringLiteral("NOTA_FISCAL_PROPRIA"));
    ln->addWidget(ckPropria);
    pnlPropria = new TPanel(pnlNFe);
    pnlPropria->setObjectName(QStringLiteral("pnlPropria"));
    auto *lp = new QHBoxLayout(pnlPropria);
    lp->addWidget(new TLabel(pnlPropria, QStringLiteral("Nota Saída")));
    // Bound to the same NUMERO_DOCUMENTO as edtDocumento on the paper panel; Paineis shows one or
    // the other.
    edtNotaSaida = edit(pnlPropria, "edtNotaSaida", "NUMERO_DOCUMENTO");
    edtNotaSaida->setMaximumWidth(100);
    lp->addWidget(edtNotaSaida);
    b_NotaSaida = new TSpeedButton(pnlPropria, QStringLiteral("..."));
    b_NotaSaida->setObjectName(QStringLiteral("b_NotaSaida"));
    lp->addWidget(b_NotaSaida);
    lblChave = new TLabel(pnlPropria);
    lblChave->setObjectName(QStringLiteral("lblChave"));
    lp->addWidget(lblChave, 1);
    ln->addWidget(pnlPropria);
    pnlTerceiros = new TPanel(pnlNFe);
    pnlTerceiros->setObjectName(QStringLiteral("pnlTerceiros"));
    auto *lt = new QHBoxLayout(pnlTerceiros);
    lt->addWidget(new TLabel(pnlTerceiros, QStringLiteral("Chave Acesso NFe")));
    edtChaveAcesso = edit(pnlTerceiros, "edtChaveAcesso", "CHAVE_ACESSO_NFE");
    lt->addWidget(edtChaveAcesso, 1);
    ln->addWidget(pnlTerceiros);
    corpo->addWidget(pnlNFe);

    pnlPapel = new TPanel(Panel_Client);
    pnlPapel->setObjectName(QStringLiteral("pnlPapel"));
    auto *gp = new QGridLayout(pnlPapel);
    edtData = new TDBDateEdit(pnlPapel);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->SetDataSource(ds);
    edtData->SetDataField(QStringLiteral("DATA_EMISSAO"));
    edtCfop = edit(pnlPapel, "edtCfop", "CODIGO_NATUREZA_OPERACAO");
    edtSerie = edit(pnlPapel, "edtSerie", "SERIE");
    edtDocumento = edit(pnlPapel, "edtDocumento", "NUMERO_DOCUMENTO");
    edtBaseIcms = edit(pnlPapel, "edtBaseIcms", "BASE_CALCULO_ICMS");
    edtIcms = edit(pnlPapel, "edtIcms", "VALOR_ICMS");
    edtBaseSt = edit(pnlPapel, "edtBaseSt", "BASE_CALCULO_ICMS_ST");
    edtIcmsSt = edit(pnlPapel, "edtIcmsSt", "VALOR_ICMS_ST");
    edtProdutos = edit(pnlPapel, "edtProdutos", "VALOR_PRODUTOS");
    edtTotalNf = edit(pnlPapel, "edtTotalNf", "VALOR_TOTAL_NF");
    int i = 0;
    for (auto p : std::initializer_list<std::pair<const char *, QWidget *>>{{"Data Emissão", edtData},
                                                                           {"CFOP", edtCfop},
                                                                           {"Série", edtSerie},
                                                                           {"Documento", edtDocumento},
                                                                           {"BC Cálculo ICMS", edtBaseIcms},
                                                                           {"ICMS", edtIcms},
                                                                           {"BC Cálculo ICMS ST", edtBaseSt},
                                                                           {"ICMS ST", edtIcmsSt},
                                                                           {"Total Produtos", edtProdutos},
                                                                           {"Total NF", edtTotalNf}}) {
        gp->addWidget(new TLabel(pnlPapel, QString::fromUtf8(p.first)), i / 2, (i % 2) * 2);
        gp->addWidget(p.second, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    corpo->addWidget(pnlPapel);
    corpo->addStretch(1);

    // These hooks sit on the owner's query but capture this window, so the two have to live and go
    // together.
    owner->Q_Notas->AfterInsert = [this](TDataSet *d) { NovaNota(d); };
    owner->Q_Notas->BeforePost = [this](TDataSet *d) { AntesGravar(d); };
    cbEspecie->OnChange = [this](QObject *) {
        // The combo also changes when a record is loaded into it. Clearing the fields then would
        // wipe the note just opened; FormShow sets the panels for that case.
        if (cbEspecie->DataLink.Loading())
            return;
        // Data of one species means nothing in the other, so a change by the user starts the note
        // afresh before the panels are switched.
        LimparCampos();
        Paineis();
    };
    ckPropria->OnClick = [this](QObject *) { Paineis(); };
    edtNotaSaida->OnExit = [this](QObject *) { NotaSaidaExit(); };
    b_NotaSaida->OnClick = [this](QObject *) { PesquisaNotaSaida(); };
    FirstTabField = cbEspecie;
    resize(620, 200);
}

// Defaults of a new note: an own NF-e, with its key from the sequence and linked to the current
// bill. The bill's id must be stored by then, which NotaInclui sees to.
void TF_Frete_CTRC_Nota::NovaNota(TDataSet *ds)
{
    ds->FieldByName(QStringLiteral("MODELO_NF"))->SetAsString(QStringLiteral("55"));
    ds->FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("ID_FRETE_CTRC_NOTA"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_PEC.SQ_FRETE_CTRC_NOTA")));
    ds->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(m_editor->Frete()->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value());
}

void TF_Frete_CTRC_Nota::FormShow()
{
    TF_DetailGrid2::FormShow();
    Paineis();
    // The access key comes from the joined electronic note, not from the note's stored columns;
    // for a new row it is empty.
    lblChave->SetCaption(m_editor->Q_Notas->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
}

// Reopens the notes once the base class has finished closing, so the grid goes back to what the
// database holds, also after an edit that was given up.
void TF_Frete_CTRC_Nota::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    m_editor->AbreNotas();
}

// Shows one of three layouts: the full set of fields for a paper note, the search of an own
// outgoing note, or the access key typed for a third party's NF-e. The window grows to 300 for the
// first and shrinks to 200 for the others.
void TF_Frete_CTRC_Nota::Paineis()
{
    const bool papel = cbEspecie->currentText() == QLatin1String("1A");
    pnlPapel->setVisible(papel);
    // The own and third-party panels lie inside this one, so hiding it hides both; the extra
    // !papel below keeps their own state consistent.
    pnlNFe->setVisible(!papel);
    const bool propria = ckPropria->isChecked();
    pnlPropria->setVisible(!papel && propria);
    pnlTerceiros->setVisible(!papel && !propria);
    resize(width(), papel ? 300 : 200);
}

// Empties the note's details and leaves the species, the own-note mark and the two ids, which
// identify the record. Does nothing outside an edit.
void TF_Frete_CTRC_Nota::LimparCampos()
{
    TDataSet *n = m_editor->Q_Notas;
    if (!editando(n))
        return;
    for (const char *col : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "SEQUENCIAL_NOTA_SAIDA", "CHAVE_ACESSO_NFE", "SERIE", "BASE_CALCULO_ICMS",
                            "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
        n->FieldByName(QString::fromLatin1(col))->Clear();
    lblChave->SetCaption(QString());
}

// Shows the access key of the chosen own note. It relies on SEQUENCIAL_NOTA_SAIDA, which
// PesquisaNotaSaida sets; a document number typed by hand does not lead to a key by itself.
void TF_Frete_CTRC_Nota::NotaSaidaExit()
{
    TDataSet *n = m_editor->Q_Notas;
    // The chosen own note's key: by its sequential, not by a number any issuer's note may share.
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ NF.CHAVE_ACESSO FROM NOVRA_NFE.NOTA_FISCAL NF WHERE NF.SEQUENCIAL_NOTA = :S"),
                      {{QStringLiteral("S"), n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value()}});
    const QVariant chave = q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value();
    lblChave->SetCaption(chave.toString());
    // For display: CHAVE_ACESSO is not among the columns that UPD_Notas writes, and the join
    // supplies it again on the next opening.
    if (editando(n))
        n->FieldByName(QStringLiteral("CHAVE_ACESSO"))->SetValue(chave);
}

// Chooses an own outgoing note. The result is column 5, the sequential, because it identifies the
// note, whereas the number shown in column 1 may occur in more than one series.
void TF_Frete_CTRC_Nota::PesquisaNotaSaida()
{
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG# 5129*/ N.NOTA_SAIDA \"Nota Saida\", N.SERIE \"Série\", N.DATA_EMISSAO \"Data Emissão\",\n"
                                                              "       NF.CHAVE_ACESSO \"Chave de Acesso\", N.SEQUENCIAL_NOTA_SAIDA \"Sequencial\"\n"
                                                              "  FROM NOVRA_NFE.NOTA_FISCAL NF JOIN NOVRA_MAT.NOTA_SAIDA N ON N.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                                                              " WHERE NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2"),
                                               5, 2, 1, pgWordSearch);
    if (v.isNull())
        return;
    TDataSet *n = m_editor->Q_Notas;
    if (!editando(n))
        n->Edit();
    n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(v);
    // The number is looked up from the chosen sequential, so the two fields describe the same
    // note. NotaSaidaExit needs the sequential and is therefore called last.
    n->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.NOTA_SAIDA"), QStringLiteral("NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QString(), v));
    NotaSaidaExit();
}

// Checks a note before it is posted: a paper note cannot be one's own, and the notes of a bill
// share one species.
void TF_Frete_CTRC_Nota::AntesGravar(TDataSet *ds)
{
    // The own-note box is hidden for paper notes but still holds its default of 1, so it is set to
    // 0 here; the grid then shows TERCEIROS.
    if (ds->FieldByName(QStringLiteral("MODELO_NF"))->AsString() == QLatin1String("1A"))
        ds->FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetAsInteger(0);
    auto q = consulta(QStringLiteral("SELECT /*PRG# 5129*/ N.MODELO_NF, DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO\n"
                                     "  FROM NOVRA_PEC.FRETE_CTRC_NOTA N WHERE N.ID_FRETE_CTRC = :F ORDER BY N.ID_FRETE_CTRC_NOTA"),
                      {{QStringLiteral("F"), ds->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value()}});
    // The bill's first stored note decides: if it is "55", a "1A" is refused with a message, and
    // the reverse. The first note of a bill finds no row and is free to be either.
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("MODELO_NF"))->AsString() != ds->FieldByName(QStringLiteral("MODELO_NF"))->AsString()) {
        MessageBox(QStringLiteral("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a espécie ") +
                       q->FieldByName(QStringLiteral("MODELO_DESCRICAO"))->AsString() + QStringLiteral("!\nSomente é possível inserir notas com a mesma espécie."),
                   Caption(), MB_OK | MB_ICONERROR);
        Abort();
    }
}

namespace {

// The list's "&Novo", "&Altera" and double-click open the editor.
const bool editorRegistrado = [] {
    // Runs during static initialization, so having this code in the program is enough to enable
    // the list's editor. The constant exists to give the initializer a place to run. A fresh
    // editor is built for each call, with the list as both its owner and its source of data.
    AcoesFreteCTRC().editor = [](TF_Fretes_CTRC *lista, bool novo) {
        auto *editor = new TF_Fretes_CTRC_Detalhe(lista, lista);
        editor->Create();
        F_Fretes_CTRC_Detalhe = editor;
        TQuery *q = lista->Q_Fretes;
        try {
            if (novo)
                editor->NovoRegistro(q);
            else
                editor->AlteraRegistro(q);
        } catch (...) {
            // An exception, including the silent one from Abort, must not leave the editor behind
            // with its hook on the list's dataset. It is deleted first and the exception then goes
            // on to the caller.
            delete editor;
            throw;
        }
        // Taken before FiltrarTipo reads the list again, as the current row is lost then.
        const QVariant id = q->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
        // Deleted before the list is refreshed, so the dataset no longer carries the editor's hook
        // when it is reopened.
        delete editor;
        // The list shows the bill as stored, with its joined names.
        lista->FiltrarTipo();
        // Returns to the bill just edited. If the list's filter no longer includes it, nothing is
        // found and the list stays where the refresh left it. The buttons are updated last, for
        // whichever row is then current.
        if (!id.isNull())
            q->Locate(QStringLiteral("ID_FRETE_CTRC"), id);
        lista->AtualizaBotoes();
    };
    return true;
}();

}  // namespace
