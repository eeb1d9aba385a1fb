// The item's value-added tax (installations of country 5860) and its ICMS rate difference: the
// item's own DIFAL with the automatic "DIF (+)", and the split of the interstate DIFAL between the
// states and the poverty fund.
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/VerificacoesImpostoItem.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QBoxLayout>

namespace {

// Closed, waiting, cancelled and denied notes keep their rate difference.
bool notaFechada()
{
    // The first letter alone decides, in either case; an empty situation matches none of the four
    // and counts as open.
    const QString s = TF_Nota_Entrada_Detalhe_Item_Novo::valorNota("SITUACAO").toString().left(1).toUpper();
    return s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O") || s == QLatin1String("R");
}

// Enabled and on the page shown, as a focus would find it.
bool podeFocar(QWidget *w) { return w && w->isEnabled() && w->isVisibleTo(w->window()); }

// The builder places the box before it gets its object name and the column it is bound to. The
// caption may be empty, as it is for CKLIBERABASEDIF, which explains itself by its tooltip.
TDBCheckBox *caixaDe(TFormBuilder &f, QWidget *pai, const QString &caption, const char *nome, const char *campo)
{
    auto *c = f.Poe(new TDBCheckBox(pai, caption));
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataField(QString::fromLatin1(campo));
    return c;
}

}  // namespace

// ---- The pages --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::montaIva()
{
    TFormBuilder p(TabIVA);
    DBEditRubro = p.Campo(QStringLiteral("Rubro"), "DBEditRubro", "CODIGO_SITUACAO_TRIBUTARIA", 40);
    B_Rubro = p.Lupa("B_Rubro");
    DBText20 = p.Texto("DBText20", "DESCRICAO_SITUACAO_TRIBUTARIA", 3);
    p.Linha();
    // The IVA page has no rate, base or tax columns of its own: these three edits are bound to the
    // item's ICMS columns. A value typed here is therefore what the other calculations read,
    // RecalculaDiferencialAliquota taking its base from BASE_CALCULO_ICMS for instance.
    DBEditAliquotaIVA = p.Campo(QStringLiteral("Alíquota"), "DBEditAliquotaIVA", "ICMS", 60);
    DBEditBaseIVA = p.Campo(QStringLiteral("Base Cálculo"), "DBEditBaseIVA", "BASE_CALCULO_ICMS", 80);
    DBEditImpostoIVA = p.Campo(QStringLiteral("Valor Imposto"), "DBEditImpostoIVA", "VALOR_ICMS_NFE", 80);
    p.Linha();
    DBEditInciso = p.Campo(QStringLiteral("Inciso"), "DBEditInciso", "IVA_INCISO", 60);
    DBEditCasilla = p.Campo(QStringLiteral("Casilla"), "DBEditCasilla", "IVA_CAIXA", 40);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::montaDifal()
{
    // The item's own rate difference heads the DIFAL page, the split of the interstate DIFAL below;
    // each row its own grid, so that no row widens another's columns.
    auto *v = new QVBoxLayout(TabDIFAL);
    v->setContentsMargins(2, 0, 2, 0);
    v->setSpacing(0);
    // Each call appends a new panel to the page's layout, so the rows stand in the order of the
    // calls.
    auto linha = [this, v] {
        auto *p = new TPanel(TabDIFAL);
        v->addWidget(p);
        return p;
    };
    // This panel is kept in a variable because caixaDe needs it as the parent of the check box,
    // besides the builder.
    TPanel *l1 = linha();
    TFormBuilder d(l1);
    d.Rotulo(QStringLiteral("Diferencial de Alíquota:"), "lblDiferencialAliquota");
    DBEditBASEDIFERENCIAL = d.Campo(QStringLiteral("Base Cálculo"), "DBEditBASEDIFERENCIAL", "BASE_DIFERENCIAL_ALIQUOTA", 80);
    // Ticked, it makes RecalculaDiferencialAliquota hand CalculaDIFAL a 1, along with the base
    // stored in the item.
    CKLIBERABASEDIF = caixaDe(d, l1, QString(), "CKLIBERABASEDIF", "LIBERA_BASE_DIF_ALIQUOTA");
    CKLIBERABASEDIF->setToolTip(QStringLiteral("Alterar o valor da base de cálculo diferencial aliquota"));
    Edt_ValorDiferencialAliquota = d.Campo(QStringLiteral("Valor Dif. Alíquota"), "Edt_ValorDiferencialAliquota", "VALOR_DIFERENCIAL_ALIQUOTA", 80);
    // The group's rates on a row of their own under it: their captions are long, and the ICMS page
    // has no room left in width or height.
    TFormBuilder d1(linha());
    Edt_DiferencialAliquota = d1.Campo(QStringLiteral("Diferencial Aliquota"), "Edt_DiferencialAliquota", "DIFERENCIAL_ALIQUOTA", 60);
    Edt_AliquotaEstadoOrigem = d1.Campo(QStringLiteral("Alíquota Origem"), "Edt_AliquotaEstadoOrigem", "ALIQUOTA_ESTADO_ORIGEM", 60);
    DBEdit37 = d1.Campo(QStringLiteral("Aliq. ICMS Interno"), "DBEdit37", "ALIQUOTA_ICMS_INTERNO", 60);
    TFormBuilder d2(linha());
    // The base and the three values of the last row are results of CalculaDifalUFTermino; the
    // rates and percentages between them are its inputs, of which it fills in the share and the
    // poverty percentage when they are missing.
    edtDifaBaseCalcUFTermino = d2.Campo(QStringLiteral("Base Calc. UF Término"), "edtDifaBaseCalcUFTermino", "DIFAL_BASE_ICMS_DESTINO", 80);
    edtDifaAliquotaUFDestino = d2.Campo(QStringLiteral("Alíquota UF Término"), "edtDifaAliquotaUFDestino", "DIFAL_ALIQUOTA_ICMS_DESTINO", 60);
    edtDifaPercentualPartilha = d2.Campo(QStringLiteral("Percentual Partilha"), "edtDifaPercentualPartilha", "DIFAL_PERCENTUAL_PARTILHA", 60);
    TFormBuilder d3(linha());
    edtDifaAliquotaReducaoDestino =
        d3.Campo(QStringLiteral("Alíq. Redução UF Término"), "edtDifaAliquotaReducaoDestino", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", 60);
    edtDifaAliquotaInterestadual = d3.Campo(QStringLiteral("Alíquota InterEstadual"), "edtDifaAliquotaInterestadual", "DIFAL_ALIQUOTA_INTERESTADUAL", 60);
    edtDifaPercentualPobreza = d3.Campo(QStringLiteral("% Combate Pobreza"), "edtDifaPercentualPobreza", "DIFAL_PERCENTUAL_POBREZA", 60);
    TFormBuilder d4(linha());
    edtDifaValorIcmsInicio = d4.Campo(QStringLiteral("Valor ICMS Início"), "edtDifaValorIcmsInicio", "DIFAL_VALOR_ICMS_INICIO", 80);
    edtDifaValorIcmsDestino = d4.Campo(QStringLiteral("Valor ICMS Término"), "edtDifaValorIcmsDestino", "DIFAL_VALOR_ICMS_DESTINO", 80);
    edtDifaValorCombatePobreza = d4.Campo(QStringLiteral("Valor Combate Pobreza"), "edtDifaValorCombatePobreza", "DIFAL_VALOR_COMBATE_POBREZA", 80);
    btnCalculoDifal = d4.Botao(QStringLiteral("Calcular"), "btnCalculoDifal");
    v->addStretch(1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ligaIvaDifal()
{
    // A second name for the same edit, so DBEdit45Exit serves the rate difference of the DIFAL
    // page. montaDifal must have built the edit by now: with a null pointer the test below leaves
    // the exit handler unset.
    DBEdit45 = Edt_DiferencialAliquota;
    B_Rubro->OnClick = [this](QObject *s) { B_RubroClick(s); };
    // The enter and exit handlers work in pairs: the enter one keeps the value found, the exit one
    // compares it with the value left and decides from that what is recalculated or marked as
    // typed by hand.
    DBEditRubro->OnEnter = [this](QObject *s) { DBEditRubroEnter(s); };
    DBEditRubro->OnExit = [this](QObject *s) { DBEditRubroExit(s); };
    DBEditRubro->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEditRubroKeyDown(s, k, m); };
    DBEditAliquotaIVA->OnEnter = [this](QObject *s) { DBEditAliquotaIVAEnter(s); };
    DBEditAliquotaIVA->OnExit = [this](QObject *s) { DBEditAliquotaIVAExit(s); };
    DBEditBaseIVA->OnEnter = [this](QObject *s) { DBEditBaseIVAEnter(s); };
    DBEditBaseIVA->OnExit = [this](QObject *s) { DBEditBaseIVAExit(s); };
    DBEditImpostoIVA->OnEnter = [this](QObject *s) { DBEditImpostoIVAEnter(s); };
    DBEditImpostoIVA->OnExit = [this](QObject *s) { DBEditImpostoIVAExit(s); };
    DBEditBASEDIFERENCIAL->OnExit = [this](QObject *s) { DBEditBASEDIFERENCIALExit(s); };
    if (DBEdit45)
        DBEdit45->OnExit = [this](QObject *s) { DBEdit45Exit(s); };
    cbxDifAliquota->OnClick = [this](QObject *s) { cbxDifAliquotaClick(s); };
    btnCalculoDifal->OnClick = [this](QObject *s) { btnCalculoDifalClick(s); };
    edtDifaValorCombatePobreza->OnExit = [this](QObject *s) { edtDifaValorCombatePobrezaExit(s); };
    // The DIFAL page shown: its first edit takes the focus (the tax pages' own change runs too).
    QObject::connect(PageControl4, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl4->ActivePage() == TabDIFAL)
            tbDifalShow(TabDIFAL);
    });
}

// ---- IVA --------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_RubroClick(QObject *)
{
    // The focus goes to the edit before the search opens, because the edit's enter handler is what
    // fills sit_trib_Old, and DBEditRubroExit, called at the end, compares against it.
    FocaControle(DBEditRubro);
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ S.DESCRICAO \"Descrição\", S.CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
                                                              "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA S ORDER BY S.DESCRICAO"),
                                               2, 1, 1, pgWordSearch);
    // A null result means nothing was chosen, and the item stays as it was, without being put into
    // editing.
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(v);
    // The code was written by the program, so the exit handler is run directly to bring the
    // description, the check box and the taxes in line with it.
    DBEditRubroExit(B_Rubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // The key arrives by reference and is cleared, so that F3 is not handled a second time after
    // it opened the search. With the button disabled the key passes on untouched.
    if (key == VK_F3 && B_Rubro->isEnabled()) {
        key = 0;
        B_Rubro->Click();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroEnter(QObject *) { sit_trib_Old = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(QObject *)
{
    if (!MainTableItem)
        return;
    // An emptied code clears the description, and Abort then raises its silent exception: nothing
    // below runs, so the taxes are not recalculated for an item without a code.
    if (campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        Abort();
    }
    // Reads one column of the tax situation with the given code. A code that is not found yields
    // an empty text, and the trimming lets the type be compared with a plain "1" below.
    auto situacao = [](const QString &cst, const char *coluna) {
        return BuscaValor(QStringLiteral("NOVRA_FIS.SITUACAO_TRIBUTARIA"), QString::fromLatin1(coluna), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(),
                          cst)
            .toString()
            .trimmed();
    };
    escreveItem("DESCRICAO_SITUACAO_TRIBUTARIA", situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "DESCRICAO"));
    sit_trib_New = campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    const bool mudou = sit_trib_New != sit_trib_Old;
    if (valorNota("SITUACAO").toString().left(1).toUpper() != QLatin1String("F")) {
        // The observation box and the rate edit exclude each other: the box is enabled exactly
        // when the rate edit is locked. On a note in situation F the box is disabled whatever the
        // rate edit's state.
        const bool aliquotaTravada = !DBEditAliquotaIVA->isEnabled();
        dbCheckImprimeObsLivros->setEnabled(aliquotaTravada);
        if (mudou && sit_trib_Old.trimmed().isEmpty()) {
            dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
        } else if (!sit_trib_Old.trimmed().isEmpty() && !sit_trib_New.trimmed().isEmpty()) {
            // Only a crossing into or out of type 1 matters. From type 1 to another, the box's
            // click handler runs; from another to type 1, the flag is written as 1 with the rate
            // locked and 0 otherwise. An unchanged code reaches this point too, but its two types
            // are equal and neither branch is taken.
            const QString velho = situacao(sit_trib_Old, "CODIGO_TIPO_TRIBUTACAO"), novo = situacao(sit_trib_New, "CODIGO_TIPO_TRIBUTACAO");
            if (velho == QLatin1String("1") && novo != QLatin1String("1"))
                dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
            else if (velho != QLatin1String("1") && novo == QLatin1String("1"))
                escreveItem("IMPRIME_OBS_LIVROS", aliquotaTravada ? 1 : 0);
        }
    } else {
        dbCheckImprimeObsLivros->setEnabled(false);
    }
    // An unchanged code still asks for the recalculation when the Inciso edit can take the focus,
    // so leaving the Rubro edit is then never a mere no-op.
    const bool recalcula = mudou || podeFocar(DBEditInciso);
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      recalcula, recalcula, false, false, false, false, false, false, false, false);
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAEnter(QObject *) { aliq_Old = valor("ICMS"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(QObject *)
{
    if (!MainTableItem)
        return;
    // The unit value is worked out before the rate is read again, so the comparison and the check
    // below see the rate as it stands after that step.
    Valor_Unitario();
    aliq_New = valor("ICMS");
    const bool mudou = aliq_Old != aliq_New;
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      mudou, mudou, false, false, false, false, false, false, false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAEnter(QObject *) { base_Old = valor("BASE_CALCULO_ICMS"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(QObject *)
{
    if (!MainTableItem)
        return;
    base_New = valor("BASE_CALCULO_ICMS");
    const bool mudou = base_Old != base_New;
    // A changed base raises just the second flag, where a changed rate or code raises the first
    // two together.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, mudou, false, false, false, false, false, false, false, false);
    // A base changed here was typed by hand.
    if (mudou)
        escreveItem("TRIBUTACAO_ALTERADA_MANUAL", 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAEnter(QObject *) { valor_icms_old = valor("VALOR_ICMS_NFE"); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(QObject *)
{
    if (!MainTableItem)
        return;
    // A tax value typed by hand is marked as such and nothing more: unlike the rate and the base
    // it starts no verifica_situacao from here, so it is not worked out again over the typed
    // figure.
    valor_icms_new = valor("VALOR_ICMS_NFE");
    if (valor_icms_old != valor_icms_new)
        escreveItem("TRIBUTACAO_ALTERADA_MANUAL", 1);
}

// ---- The item's rate difference ---------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::MarcarAutoNotaEntradaDifal(double empresa)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(P.MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) FROM NOVRA_MAT.PARAMETRO_MATERIAIS P\n"
                                         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    q->Open();
    // A company without a parameter row, with a null or with a zero gives false, and its items are
    // not marked automatically.
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaDiferencialAliquota()
{
    if (notaFechada() || !editando())
        return;
    // The difference is written first because MarcaCreditoDiferencial reads DIFERENCIAL_ALIQUOTA
    // back from the item to decide on the credit.
    escreveItem("DIFERENCIAL_ALIQUOTA", CalculaDiferencialAliquota(valor("ALIQUOTA_ESTADO_ORIGEM"), valor("ALIQUOTA_ICMS_INTERNO")));
    MarcaCreditoDiferencial();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaCreditoDiferencial()
{
    if (notaFechada() || !editando())
        return;
    // The test of the difference stands first, so the company's parameter is queried only for an
    // item with a positive one. A difference of zero or less unticks a ticked box.
    const bool marca = valor("DIFERENCIAL_ALIQUOTA") > 0 && MarcarAutoNotaEntradaDifal(valorNota("CODIGO_EMPRESA").toDouble());
    // The opening shows the item as stored.
    if (cbxDifAliquota->isChecked() == marca || m_abrindo)
        return;
    // The box is set before its handler is called, since the handler stores whatever the box
    // shows. When the box already agreed, the return above spares the item another write and
    // another Valor_Unitario.
    cbxDifAliquota->SetChecked(marca);
    cbxDifAliquotaClick(cbxDifAliquota);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbxDifAliquotaClick(QObject *)
{
    if (!editando())
        return;
    escreveItem("CREDITA_DIFERENCIAL_ALIQUOTA", cbxDifAliquota->isChecked() ? 1 : 0);
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit45Exit(QObject *)
{
    // Valor_Unitario may run twice on one exit: here for the typed rate difference, and again
    // through cbxDifAliquotaClick when the new difference turns the credit on or off.
    Valor_Unitario();
    MarcaCreditoDiferencial();
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::formaCalculoDifalItem()
{
    // With solicita_boletim_ocorrencia at 1 the form stored in the item is kept and not decided
    // anew; the callers then write the same form back.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia == 1)
        return campo("FORMA_CALCULO_DIFAL")->AsString();
    // Otherwise the form follows from the item's tax code, material, classification and CFOP, and
    // from the note's states, supplier, category and entry date. Changing one of these can change
    // the form, so it is asked for again at each calculation.
    return RetornaFormaCalculoDIFAL(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), valorNota("UF_CLIENTE_FORNECEDOR").toString(),
                                    valorNota("UF_EMPRESA").toString(), valorNota("CODIGO_FORNECEDOR").toDouble(), valor("CODIGO_MATERIAL"),
                                    valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toDouble(), valorNota("NATUREZA_ESTABELECIMENTO").toDouble(),
                                    valorNota("ENQUADRAMENTO").toDouble(), valor("ID_CLASSIFICACAO_FISCAL"), valor("CODIGO_NATUREZA_OPERACAO"),
                                    valorNota("DATA_ENTRADA").toDateTime());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDiferencialAliquota()
{
    // Without a CFOP no form of DIFAL can be decided: the item keeps what it holds.
    if (!editando() || campo("CODIGO_NATUREZA_OPERACAO")->AsString().trimmed().isEmpty())
        return;
    const QString forma = formaCalculoDifalItem();
    // An empty form is stored as null. This happens before the test of the merchandise value, so
    // an item still without a value already carries its form, while its difference and base stay
    // as they were.
    escreveItem("FORMA_CALCULO_DIFAL", forma.isEmpty() ? QVariant() : QVariant(forma));
    if (valor("VALOR_MERCADORIA") <= 0)
        return;
    double valorDifal = 0, base = 0;
    // valorDifal and base are the results and start at zero. The last two arguments carry the
    // state of the release box and the stored base, which is how a base typed by the user reaches
    // the calculation.
    CalculaDIFAL(forma, valorDifal, base, valor("BASE_CALCULO_ICMS"), valor("DIFERENCIAL_ALIQUOTA"), valor("ALIQUOTA_ESTADO_ORIGEM"),
                 valor("ALIQUOTA_ICMS_INTERNO"), CKLIBERABASEDIF->isChecked() ? 1 : 0, valor("BASE_DIFERENCIAL_ALIQUOTA"));
    escreveItem("VALOR_DIFERENCIAL_ALIQUOTA", valorDifal);
    escreveItem("BASE_DIFERENCIAL_ALIQUOTA", base);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick(QObject *)
{
    if (!editando())
        return;
    // The base is recalculated when the release is taken back, and the edit is tested before
    // ConfiguraCampoLiberado adjusts it to the box: in the other order the test would see the
    // edit's new state instead of the one the user left.
    if (!CKLIBERABASEDIF->isChecked() && podeFocar(DBEditBASEDIFERENCIAL))
        RecalculaDiferencialAliquota();
    ConfiguraCampoLiberado(DBEditBASEDIFERENCIAL, CKLIBERABASEDIF);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBASEDIFERENCIALExit(QObject *)
{
    // The rate difference is renewed from the two rates before the DIFAL check, so that the check
    // does not work on an old difference.
    AtualizaDiferencialAliquota();
    VerificaRecalculoDifal();
}

// ---- The DIFAL page ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::tbDifalShow(QObject *)
{
    // On an item that cannot be edited the edit is disabled, and the page is shown without moving
    // the focus.
    if (podeFocar(edtDifaBaseCalcUFTermino))
        FocaControle(edtDifaBaseCalcUFTermino);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::recalculaLiminarDifal()
{
    // Both conditions are needed: the supplier for whom the function answers 1, and a positive
    // highlighted ICMS. Otherwise the PIS and COFINS figures are left alone.
    if (LiminarExcluirICMSBasePis(valorNota("CODIGO_FORNECEDOR").toDouble()) != 1 || valor("VALOR_ICMS_DESTACADO_NFE") <= 0)
        return;
    // The release boxes are passed negated: a ticked PIS or COFINS box hands over false for its
    // tax.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, false, false, false, true, false, !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    if (!editando())
        MainTableItem->Edit();
    // The split goes first, because the step after it is meant to see the DIFAL values just
    // written.
    CalculaDifalUFTermino();
    recalculaLiminarDifal();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit(QObject *)
{
    if (editando())
        recalculaLiminarDifal();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalUFTermino()
{
    const QString forma = formaCalculoDifalItem();
    // The form is written however the split ends, a failure of the database included.
    struct Forma {
        // The guard keeps a reference to forma, so it must be declared after it: locals are
        // destroyed in reverse order, and forma is still alive when the destructor writes it. The
        // early returns below rely on this write too.
        TF_Nota_Entrada_Detalhe_Item_Novo *e;
        const QString &f;
        ~Forma() { e->escreveItem("FORMA_CALCULO_DIFAL", f.isEmpty() ? QVariant() : QVariant(f)); }
    } escreveForma{this, forma};
    auto r2 = [](double x) { return RedondaValores(x, 2); };
    double partilha = valor("DIFAL_PERCENTUAL_PARTILHA");
    // A missing or zero share means the whole difference goes to the state of destination, and the
    // 100 is stored so that the page shows what was used. A negative share is not replaced; it
    // fails the test below and clears the results.
    if (partilha == 0) {
        partilha = 100;
        escreveItem("DIFAL_PERCENTUAL_PARTILHA", partilha);
    }
    double pobreza = valor("DIFAL_PERCENTUAL_POBREZA");
    if (pobreza <= 0) {
        pobreza = 0;
        campo("DIFAL_PERCENTUAL_POBREZA")->SetValue(0);  // stored as 0, not left empty
    }
    const double destino = valor("DIFAL_ALIQUOTA_ICMS_DESTINO"), interestadual = valor("DIFAL_ALIQUOTA_INTERESTADUAL");
    const double reducao = valor("DIFAL_ALIQUOTA_REDUCAO_DESTINO"), mercadoria = valor("VALOR_MERCADORIA");
    auto zera = [this] {
        for (const char *c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
            escreveItem(c, 0);
    };
    // All three must be positive. The results are cleared in each case, but the message appears
    // just for a missing destination rate; a missing interstate rate clears them silently.
    if (!(destino > 0 && interestadual > 0 && partilha > 0)) {
        zera();
        if (destino <= 0) {
            MessageBox(QStringLiteral("A Alíquota UF Término não foi informada.") + QLatin1Char('\r') + QStringLiteral("Por Favor Verifique!"),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            if (podeFocar(edtDifaAliquotaUFDestino))
                FocaControle(edtDifaAliquotaUFDestino);
        }
        return;
    }
    // Without a merchandise value the four results keep what they held, unlike the missing rates
    // above, which clear them.
    if (mercadoria <= 0)
        return;
    const double d = CalculaDiferencialAliquota(interestadual, destino);
    const double h = CalculaBaseDIFAL(forma, mercadoria, d, interestadual, destino, 0, 0);
    const double t = CalculaValorDIFAL(forma, mercadoria, d, interestadual, destino, h);
    // For goods of 1000 at an interstate rate of 12 this is 120, the amount taken off the
    // destination's tax below.
    const double w = r2(mercadoria * interestadual / 100);  // the ICMS of the state of origin
    if (forma == QLatin1String("U")) {
        escreveItem("DIFAL_BASE_ICMS_DESTINO", h);
        double r = h, b = t;
        // A reduction replaces the value t. With h 1000, a reduction of 10, a destination rate of
        // 18 and w 120, r is 900 and b is 162 - 120 = 42. Without a reduction b stays t and r
        // stays h.
        if (reducao > 0) {
            r = Redonda(h - reducao * h / 100, 2);
            b = r2(destino / 100 * r) - w;
        }
        // With b 42 and a share of 60, the destination gets 25.20 and the origin 16.80. The
        // poverty fund is worked out on r and is not taken off b in this form.
        escreveItem("DIFAL_VALOR_ICMS_DESTINO", r2(partilha / 100 * b));
        escreveItem("DIFAL_VALOR_ICMS_INICIO", r2(b * (100 - partilha) / 100));
        escreveItem("DIFAL_VALOR_COMBATE_POBREZA", pobreza <= 0 ? 0 : r2(pobreza / 100 * r));
        return;
    }
    double b = t;
    if (reducao <= 0 && pobreza <= 0) {
        escreveItem("DIFAL_BASE_ICMS_DESTINO", h);
    } else {
        // The base with the tax inside it.
        double base = r2(mercadoria - w);
        // The reduction shrinks the base before the tax is put inside it: 880 with a reduction of
        // 10 becomes 792.
        if (reducao > 0)
            base = r2(base - reducao * base / 100);
        // The fund's percentage counts as part of the tax held by the base. With goods of 1000, w
        // 120, a destination rate of 18 and a fund of 2, K is 0.20 and the base 880 / 0.80 = 1100.
        double k = (destino + pobreza) / 100;
        // When it is the fund that lifts K to 1 or more, the fund is left out of it: 99 with 2
        // gives 1.01, and K falls back to 0.99. Past this line K reaches 1 just for a destination
        // rate of 100 or more.
        if (k >= 1 && destino < 100)
            k = destino / 100;
        if (k >= 1) {
            // No base holds a tax of the whole value or more: nothing is divided by 1 - K.
            zera();
            MessageBox(QStringLiteral("A Alíquota UF Término não pode ser igual ou superior a 100%.") + QLatin1Char('\r')
                           + QStringLiteral("Por Favor Verifique!"),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            if (podeFocar(edtDifaAliquotaUFDestino))
                FocaControle(edtDifaAliquotaUFDestino);
            return;
        }
        const double baseDestino = r2(base / (1 - k));
        escreveItem("DIFAL_BASE_ICMS_DESTINO", baseDestino);
        // The example goes on: 1100 at 0.20 is 220, less the 120 of the origin leaves a difference
        // of 100.
        b = r2(baseDestino * k) - w;
    }
    // The fund is taken on the merchandise value, not on the enlarged base, and comes off the
    // difference before it is shared: 2% of 1000 is 20, which leaves 80 for the two states.
    const double valorPobreza = pobreza <= 0 ? 0 : r2(pobreza / 100 * mercadoria);
    escreveItem("DIFAL_VALOR_COMBATE_POBREZA", valorPobreza);
    const double valorDestino = r2((b - valorPobreza) * partilha / 100);
    escreveItem("DIFAL_VALOR_ICMS_DESTINO", valorDestino);
    // The origin gets the remainder instead of a rounded percentage, so the three parts add up to
    // b. With a share of 60, the 80 becomes 48 for the destination and 32 here.
    escreveItem("DIFAL_VALOR_ICMS_INICIO", r2(b - valorPobreza - valorDestino));
}
