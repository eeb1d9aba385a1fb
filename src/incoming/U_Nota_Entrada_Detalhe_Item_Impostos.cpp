// The item editor's tax fields: each computed field remembers its value on entering, and on a
// changed exit re-locks its release box and asks the recomputation for the dependent amounts; the
// release boxes that let an amount be typed; the credit flags of the stock cost; the ICMS ST
// format; the IPI and PIS/COFINS situations and credit codes; the presumed PIS/COFINS credit and
// the PIS/COFINS base exclusions of a supplier's injunction.
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/VerificacoesImpostoItem.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

namespace {


// The company's country code as a number; a setting that is missing or not numeric gives 0. The
// situation handlers compare it with 5860 to decide whether a refused code sends the user back to
// the edit.
int paisEmpresa() { return ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt(); }

// This colour notation puts blue first: AE blue with full green and full red gives the light
// yellow.
const QColor clLiberado = StringToColor(QStringLiteral("$00AEFFFF"));

// A value edit open for typing (light yellow, black) or locked (button face, grey).
void estiloLiberado(TDBEdit *e, bool liberado)
{
    if (!e)
        return;
    // Both properties change together: a locked edit cannot be focused, and an open one takes
    // typing. A null edit is skipped, as the frame may not have placed it.
    e->setEnabled(liberado);
    e->SetReadOnly(!liberado);
    SetColor(e, liberado ? clLiberado : clr::clBtnFace);
    e->setStyleSheet(liberado ? QStringLiteral("color: black;") : QStringLiteral("color: gray;"));
}

// The lighter lock: the edit becomes read-only and grey but stays enabled, so it can still be
// focused and its text copied. Unlike estiloLiberado it has no null check, so the caller must pass
// an existing edit.
void travado(TDBEdit *e)
{
    e->SetReadOnly(true);
    SetColor(e, clr::clBtnFace);
}

// Which amounts a recomputation refreshes.
struct Recalculo {
    // Everything is off by default, and a call names just the amounts it wants, as in {.valorPis =
    // true}. Such named initialisers must follow the order of declaration, so moving a member here
    // breaks the calls. The local recalcula helpers pass the members on by position to
    // verifica_situacao.
    bool base = false, valorImposto = false, baseIpi = false, valorIpi = false, basePisCofins = false, baseIss = false, valorPis = false,
         valorCofins = false, valorIss = false, desoneracao = false;
};

}  // namespace

// Ties the tax edits to their handlers. It first gathers the edits the frame placed, then adds the
// missing ones to the tabs, and only then attaches handlers, because many of them capture these
// pointers. The tabs and the frame's edits must exist by then.
void TF_Nota_Entrada_Detalhe_Item_Novo::ligaImpostos()
{
    // Finds an edit by its object name and gives null when there is none, so a renamed edit goes
    // unnoticed by the compiler. The helper liga skips a null edit.
    auto porNome = [this](const char *n) { return findChild<TDBEdit *>(QString::fromLatin1(n)); };
    // The edits the frame placed, under the names the handlers use.
    DBEdit4 = edAliquotaICMS;
    DBEdit44 = edValorICMS;
    DBEdit43 = porNome("DBEditBaseICMS");
    Edt_AliquotaDesoneracao = porNome("Edt_AliquotaDesoneracao");
    Edt_ValorDesoneracao = porNome("Edt_ValorDesoneracao");
    DBEditAliquotaST = porNome("DBEditAliquotaST");
    DbEdtValorAproveitamentoICMSST = porNome("DBEditValorST");
    DbEdtValorSAproveitamentoICMSST = porNome("DBEditValorSTRetido");
    DBEdit5 = edAliquotaIPI;
    DBEdit48 = edValorIPI;
    DBEdit53 = edAliquotaPIS;
    DBEdit54 = edAliquotaCOFINS;
    DBEdit56 = edValorPIS;
    DBEdit57 = edValorCOFINS;
    DBEdit58 = porNome("DBEditBaseISS");
    DBEdit59 = porNome("DBEditAliquotaISS");
    DBEdit60 = porNome("DBEditValorISS");
    {
        // A second builder on a tab the frame has already filled; Linha starts a new row, so these
        // edits go below the existing ones.
        TFormBuilder i(TabSheet10);
        i.Linha();
        DBEdit16 = i.Campo(QStringLiteral("% Redução"), "DBEdit16", "REDUCAO_ICMS", 60);
        edtIcmsDiferido = i.Campo(QStringLiteral("% Diferido"), "edtIcmsDiferido", "ICMS_DIFERIDO", 60);
    }
    {
        TFormBuilder s(TSICMSST);
        s.Linha();
        DBEditAliquotaReducaoST = s.Campo(QStringLiteral("% Red. ST"), "DBEditAliquotaReducaoST", "ALIQUOTA_REDUCAO_ICMS_ST", 60);
    }
    {
        TFormBuilder p(TabSheet12);
        p.Linha();
        SpeedButton11 = p.Lupa("SpeedButton11");
        p.Texto("DBTextSituacaoIPI", "DESCRICAO_SITUACAO_IPI", 2);
        DBEdit47 = p.Campo(QStringLiteral("Base IPI"), "DBEdit47", "BASE_CALCULO_IPI", 80);
    }
    {
        TFormBuilder p(TabSheet13);
        p.Linha();
        b_sit_pis_cofins = p.Lupa("b_sit_pis_cofins");
        // The two credit codes stand beside their search buttons. Their exit handlers check the
        // codes against the item's CFOP.
        DBEdit49 = p.Campo(QStringLiteral("Base Crédito"), "DBEdit49", "CODIGO_BASE_CREDITO", 40);
        b_base_credito = p.Lupa("b_base_credito");
        DBEdit50 = p.Campo(QStringLiteral("Tipo Crédito"), "DBEdit50", "CODIGO_TIPO_CREDITO", 40);
        b_tipo_credito = p.Lupa("b_tipo_credito");
        p.Linha();
        DBEdit52 = p.Campo(QStringLiteral("Base PIS"), "DBEdit52", "BASE_CALCULO_PIS", 80);
        Edt_BaseCalculoCofins = p.Campo(QStringLiteral("Base COFINS"), "Edt_BaseCalculoCofins", "BASE_CALCULO_COFINS", 80);
        DBEdit55 = p.Campo(QStringLiteral("% Crédito Presumido"), "DBEdit55", "CREDITO_PRESUMIDO_PIS_COFINS", 60);
    }
    // The first branch of the union supplies a row of nulls, which lets the user go back to no
    // format at all. The casts give it the column types the view's rows need.
    Q_FormatoICMSSTRetido = NovaQuery(this, QStringLiteral("Q_FormatoICMSSTRetido"),
                                      QStringLiteral("SELECT /*PRG #1757*/ CAST(NULL AS NUMBER) CODIGO, CAST(NULL AS VARCHAR2(100)) DESCRICAO FROM DUAL\n"
                                                     "UNION ALL\n"
                                                     "SELECT V.CODIGO, V.DESCRICAO FROM NOVRA_FIS.VW_FORMATO_ICMS_ST_RETIDO V"));
    DS_FormatoICMSSTRetido = new TDataSource(this);
    DS_FormatoICMSSTRetido->SetDataSet(Q_FormatoICMSSTRetido);
    // The list shows the description, while the field stores the code.
    DBLCBFormatoICMSST->ListSource = DS_FormatoICMSSTRetido;
    DBLCBFormatoICMSST->KeyField = QStringLiteral("CODIGO");
    DBLCBFormatoICMSST->ListField = QStringLiteral("DESCRICAO");
    DBLCBFormatoICMSST->OnCloseUp = [this](QObject *s, int) { DBLCBFormatoICMSSTCloseUp(s); };
    // Both ST amounts share one exit handler, since either one changes the item's total and unit
    // value.
    for (TDBEdit *e : {DbEdtValorSAproveitamentoICMSST, DbEdtValorAproveitamentoICMSST})
        if (e)
            e->OnExit = [this](QObject *s) { DbEdtValorSAproveitamentoICMSSTExit(s); };
    // Tab passes over the release boxes, so going from amount to amount does not stop at them.
    for (TDBCheckBox *c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS, chkLiberadaValorDesoneracao}) {
        SetTabStop(c, false);
        c->setToolTip(c == chkLiberadaBaseICMS ? QStringLiteral("Alterar o valor da base de cálculo")
                      : c == chkLiberadaValorDesoneracao ? QStringLiteral("Alterar o valor da Desoneração")
                                                         : QStringLiteral("Alterar o valor do imposto"));
    }
    // One handler serves the five credit flags, because it reads the field to write from the box
    // that was clicked.
    for (TDBCheckBox *c : {cbIcms, cbIpi, cbPis, cbCofins, cbIcmsSt})
        c->OnClick = [this](QObject *s) { cbIcmsClick(s); };

    // Remember on entering, compare on leaving: the table of the tax fields.
    auto liga = [this](TDBEdit *e, double &antes, double &depois, std::function<void(bool mudou)> saida) {
        // An edit the frame did not place gets no handlers.
        if (!e)
            return;
        // The field name is read once, at wiring time, so the edit must already be bound to its
        // field.
        const QString nome = e->DataLink.FieldName();
        // The two numbers are captured by reference and written long after this function has
        // returned. They must be members of the form, not local variables.
        e->OnEnter = [this, nome, &antes](QObject *) { antes = valor(nome.toLatin1().constData()); };
        e->OnExit = [this, nome, &antes, &depois, saida](QObject *) {
            // Leaving an edit while the form closes can find the item already closed; there is
            // then nothing to compare or compute.
            if (!MainTableItem || !MainTableItem->Active())
                return;
            depois = valor(nome.toLatin1().constData());
            // The exit action runs on each exit and is told whether the value differs: entering
            // with 18 and leaving with 12 passes true, leaving with 18 passes false. Actions meant
            // for a change alone test that flag themselves.
            saida(depois != antes);
        };
    };
    auto recalcula = [this](const Recalculo &r) {
        // Kept so that the comparison after the recomputation can tell whether the ICMS value
        // moved.
        const double icmsAntes = valor("VALOR_ICMS_NFE");
        verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), r.base, r.valorImposto, r.baseIpi, r.valorIpi, r.basePisCofins, r.baseIss,
                          r.valorPis, r.valorCofins, r.valorIss, r.desoneracao);
        // A recomputed ICMS value changes the value edit's text as typing does: the stated ICMS,
        // which the PIS/COFINS base exclusion reads, follows it.
        if (valor("VALOR_ICMS_NFE") != icmsAntes)
            AtualizaIcmsDestacado();
    };
    // True while the box is not ticked: the amount then belongs to the computation and may be
    // overwritten. A ticked box means an amount typed by hand, which is kept. It is evaluated at
    // the moment of the call, so a release has to be withdrawn before the recomputation is asked
    // for.
    auto livre = [](TDBCheckBox *c) { return !c->isChecked(); };
    liga(DBEdit4, aliq_Old, aliq_New, [=, this](bool mudou) {
        // The unit value is worked out on each exit, changed or not.
        Valor_Unitario();
        if (mudou)
            retiraLiberacao(chkLiberadoICMS);
        // The order matters: a changed rate has withdrawn the release above, so the value is
        // computed again. With an unchanged rate a ticked box still protects the typed value.
        recalcula({.valorImposto = livre(chkLiberadoICMS)});
        // Either flag of the entry category will do; a closed or empty category query counts as no
        // special regime.
        const bool especial = Q_Categoria->Active() && !Q_Categoria->IsEmpty()
                              && (Q_Categoria->FieldByName(QStringLiteral("NOTA_TRANSFERENCIA_ICMS"))->AsInteger() == 1
                                  || Q_Categoria->FieldByName(QStringLiteral("POSSUI_REGIME_ESPECIAL"))->AsInteger() == 1);
        // Situation 090 under such a category reopens the rate, the base and the ICMS release box.
        // It stands after the recomputation, so that it overrides whatever state that leaves these
        // controls in.
        if (especial && campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed() == QLatin1String("090")) {
            // When the entry tax is automatic the rate is not opened here; the base and the
            // release box still are.
            if (!vImpostoEntradaAutomatico) {
                DBEdit4->setEnabled(true);
                DBEdit4->SetReadOnly(false);
                SetColor(DBEdit4, clr::clWindow);
            }
            DBEdit43->setEnabled(true);
            DBEdit43->SetReadOnly(false);
            SetColor(DBEdit43, clr::clWindow);
            chkLiberadoICMS->setEnabled(true);
        }
        // Without a category the regime is passed as 0.
        HabilitaDesoneracao(Q_Categoria->Active() && !Q_Categoria->IsEmpty()
                                ? Q_Categoria->FieldByName(QStringLiteral("POSSUI_REGIME_ESPECIAL"))->AsInteger()
                                : 0);
    });
    liga(DBEdit16, aliq_red_Old, aliq_red_New, [=, this](bool mudou) {
        if (mudou)
            retiraLiberacao(chkLiberadoICMS);
        // The reduction acts on the base and, through it, on the value. Each is recomputed unless
        // its own box protects it.
        recalcula({.base = livre(chkLiberadaBaseICMS), .valorImposto = livre(chkLiberadoICMS)});
    });
    liga(DBEdit43, base_Old, base_New, [=, this](bool mudou) {
        if (mudou)
            for (TDBCheckBox *c : {chkLiberadoICMS, chkLiberadoPIS, chkLiberadoCOFINS})
                retiraLiberacao(c);
        // The base just typed is not itself requested, which would overwrite it. A change from
        // 1000 to 900 recomputes the ICMS value and then the PIS/COFINS bases and values; an
        // unchanged exit asks for the ICMS value at most.
        recalcula({.valorImposto = livre(chkLiberadoICMS), .basePisCofins = mudou, .valorPis = mudou, .valorCofins = mudou});
        // The rate differential is worked out again only while the item can be written.
        if (editando())
            RecalculaDiferencialAliquota();
    });
    // The ICMS value typed: the stated ICMS and the PIS/COFINS follow it.
    liga(DBEdit44, valor_icms_old, valor_icms_new, [this](bool mudou) {
        if (mudou)
            AtualizaIcmsDestacado();
    });
    // Follows the typing while the edit has the focus. A value set by a computation also raises
    // this event but is left out by the test; the local recalcula deals with that case.
    DBEdit44->OnChange = [this](QObject *) {
        if (ActiveControl() == DBEdit44)
            AtualizaIcmsDestacado();
    };
    liga(Edt_AliquotaDesoneracao, aliq_Desoneracao_Old, aliq_Desoneracao_New, [=, this](bool mudou) {
        if (mudou)
            retiraLiberacao(chkLiberadaValorDesoneracao);
        // Withdrawing the release first lets a new rate replace an exempted amount that had been
        // typed.
        recalcula({.desoneracao = livre(chkLiberadaValorDesoneracao)});
    });
    liga(Edt_ValorIcmsDestacadoNfe, Valor_Icms_Destacado_Nfe_Old, Valor_Icms_Destacado_Nfe_New, [=, this](bool mudou) {
        // AplicaExclusoesBasePisCofins subtracts the stated ICMS from the PIS/COFINS bases, so
        // both bases follow it. The amounts follow too, unless their boxes are ticked.
        if (mudou)
            recalcula({.basePisCofins = true, .valorPis = livre(chkLiberadoPIS), .valorCofins = livre(chkLiberadoCOFINS)});
    });
    // No earlier value is remembered here: each exit recomputes the ICMS value and no release is
    // withdrawn, so an amount typed by hand survives a new deferral percentage.
    if (edtIcmsDiferido)
        edtIcmsDiferido->OnExit = [=, this](QObject *) {
            if (MainTableItem && MainTableItem->Active())
                recalcula({.valorImposto = livre(chkLiberadoICMS)});
        };
    // The tuples carry pointers to the form's members. Copies of the numbers would leave liga
    // holding references into a temporary list.
    for (auto [e, antes, depois] : {std::tuple{Edt_AliquotaEstadoOrigem, &aliq_estado_origem_Old, &aliq_estado_origem_New},
                                    std::tuple{DBEdit37, &aliq_icms_interno_Old, &aliq_icms_interno_New}})
        liga(e, *antes, *depois, [this](bool mudou) {
            // Both rates feed the rate differential, which is touched only if one of them really
            // changed.
            if (mudou) {
                AtualizaDiferencialAliquota();
                VerificaRecalculoDifal();
            }
        });
    liga(DBEdit5, aliq_IPI_Old, aliq_IPI_New, [=, this](bool mudou) {
        if (mudou)
            retiraLiberacao(chkLiberadoIPI);
        // The value is settled before Valor_Unitario runs, so the unit value is based on the new
        // IPI.
        recalcula({.valorIpi = livre(chkLiberadoIPI)});
        Valor_Unitario();
    });
    liga(DBEdit47, base_ipi_old, base_ipi_New, [=, this](bool mudou) {
        if (mudou)
            retiraLiberacao(chkLiberadoIPI);
        // Asks for the value alone, so the base just typed stays as it is.
        recalcula({.valorIpi = livre(chkLiberadoIPI)});
    });
    liga(DBEdit52, base_pis_cofins_old, base_pis_cofins_new, [=, this](bool mudou) {
        // A changed PIS base withdraws both releases, so PIS and COFINS are computed again
        // together.
        if (mudou) {
            retiraLiberacao(chkLiberadoPIS);
            retiraLiberacao(chkLiberadoCOFINS);
        }
        recalcula({.valorPis = livre(chkLiberadoPIS), .valorCofins = livre(chkLiberadoCOFINS)});
    });
    liga(Edt_BaseCalculoCofins, Base_Calculo_Cofins_old, Base_Calculo_Cofins_new, [=, this](bool mudou) {
        // Only the COFINS release is withdrawn; a PIS amount typed by hand stays, as its box
        // remains ticked.
        if (mudou)
            retiraLiberacao(chkLiberadoCOFINS);
        recalcula({.valorPis = livre(chkLiberadoPIS), .valorCofins = livre(chkLiberadoCOFINS)});
    });
    liga(DBEdit53, aliq_pis_old, aliq_pis_new, [=, this](bool mudou) {
        if (mudou)
            retiraLiberacao(chkLiberadoPIS);
        recalcula({.valorPis = livre(chkLiberadoPIS)});
        Valor_Unitario();
    });
    liga(DBEdit54, aliq_cofins_old, aliq_cofins_new, [=, this](bool mudou) {
        if (mudou)
            retiraLiberacao(chkLiberadoCOFINS);
        recalcula({.valorCofins = livre(chkLiberadoCOFINS)});
        Valor_Unitario();
    });
    // The ISS base and the ISS rate behave alike: a change withdraws the release and the value is
    // computed from the two.
    for (auto [e, antes, depois] : {std::tuple{DBEdit58, &base_iss_old, &base_iss_new}, std::tuple{DBEdit59, &aliq_iss_old, &aliq_iss_new}})
        liga(e, *antes, *depois, [=, this](bool mudou) {
            if (mudou)
                retiraLiberacao(chkLiberadoISS);
            recalcula({.valorIss = livre(chkLiberadoISS)});
        });
    DBEdit38->OnEnter = [this](QObject *s) { DBEdit38Enter(s); };
    DBEdit51->OnEnter = [this](QObject *s) { DBEdit51Enter(s); };
    DBEdit49->OnExit = [this](QObject *s) { DBEdit49Exit(s); };
    DBEdit50->OnExit = [this](QObject *s) { DBEdit50Exit(s); };
    // F3 opens the search of the edit's own button, unless that button is disabled.
    auto f3 = [](TSpeedButton *b, std::function<void()> clica) {
        return [b, clica](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && b->isEnabled())
                clica();
        };
    };
    DBEdit38->OnKeyDown = f3(SpeedButton11, [this] { SpeedButton11Click(SpeedButton11); });
    DBEdit49->OnKeyDown = f3(b_base_credito, [this] { b_base_creditoClick(b_base_credito); });
    DBEdit50->OnKeyDown = f3(b_tipo_credito, [this] { b_tipo_creditoClick(b_tipo_credito); });
    DBEdit51->OnKeyDown = f3(b_sit_pis_cofins, [this] { b_sit_pis_cofinsClick(b_sit_pis_cofins); });
    SpeedButton11->OnClick = [this](QObject *s) { SpeedButton11Click(s); };
    b_base_credito->OnClick = [this](QObject *s) { b_base_creditoClick(s); };
    b_tipo_credito->OnClick = [this](QObject *s) { b_tipo_creditoClick(s); };
    b_sit_pis_cofins->OnClick = [this](QObject *s) { b_sit_pis_cofinsClick(s); };
}

// ---- IPI and PIS/COFINS situations ------------------------------------------------------------

// A re-lock after the situation was checked: a valid one re-locks through the release handler; a
// refused one is only unticked and its value locked (the handler would repeat the refusal).
void TF_Nota_Entrada_Detalhe_Item_Novo::reLocaSemValidar(TDBCheckBox *caixa, TDBEdit *valorEdit, bool valida)
{
    // The normal path. The caller has already run the check and passes on its result.
    if (valida) {
        retiraLiberacao(caixa);
        return;
    }
    if (caixa->isChecked())
        caixa->setChecked(false);
    // The field is written as 0 whatever the box showed, so the record and the screen agree
    // without going through the box's handler.
    escreveItem(caixa->DataLink.FieldName().toLatin1().constData(), 0);
    travado(valorEdit);
}

// The code is remembered as text on entering, so that leaving the edit can tell a new situation
// from an unchanged one.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Enter(QObject *) { sitTribIPIOld = campo("SITUACAO_TRIBUTARIA_IPI")->AsString(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Enter(QObject *) { sit_trib_pis_cofins_Old = campo("SITUACAO_TRIBUTARIA_PIS")->AsString(); }

// Handles a new IPI situation in order: check the code, lock the value again, stop if the code was
// refused, then write the description and recompute. SpeedButton11Click calls it directly after a
// choice.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    sitTribIPINew = campo("SITUACAO_TRIBUTARIA_IPI")->AsString();
    // An empty situation is accepted: its description is cleared, and nothing is checked or
    // computed.
    if (DBEdit38->text().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_SITUACAO_IPI", QVariant());
        return;
    }
    const bool mudou = sitTribIPINew != sitTribIPIOld;
    // Checked before the box is re-locked: the release would check it again and say it twice.
    const bool valida = ValidaSituacaoTributariaIPI(sitTribIPINew, false, DBEdit5, DBEdit48, chkLiberadoIPI);
    if (mudou)
        reLocaSemValidar(chkLiberadoIPI, DBEdit48, valida);
    // A refused code leads back to its edit, and neither description nor amounts are touched. With
    // country 5860 the exit carries on despite the refusal.
    if (!valida && paisEmpresa() != 5860) {
        // The tab is brought forward first, because a control on a hidden page cannot take the
        // focus.
        PageControl4->SetActivePage(TabSheet12);
        // Focusing the edit again when it already has the focus is avoided.
        if (ActiveControl() != DBEdit38)
            FocaControle(DBEdit38);
        return;
    }
    escreveItem("DESCRICAO_SITUACAO_IPI", BuscaValor(QStringLiteral("NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                                     QStringLiteral("CODIGO_SITUACAO_IPI"), QString(), sitTribIPINew));
    // Read again from the field, so that the comparison below uses what the item holds after the
    // steps above.
    sitTribIPINew = campo("SITUACAO_TRIBUTARIA_IPI")->AsString();
    // The ten flags go by position. The third asks for the IPI base, only if the situation
    // changed; the fourth for the IPI value, unless it was released for typing. The others stay
    // off, so no other tax is recomputed.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), sitTribIPINew, campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false,
                      sitTribIPINew != sitTribIPIOld, !chkLiberadoIPI->isChecked(), false, false, false, false, false, false);
}

// Same course as the IPI handler, but one code governs two taxes: it is checked once for PIS and
// COFINS together, then copied to the COFINS field, and it brings along the credit flags, the base
// exclusions and the default rates.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    if (DBEdit51->text().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_SITUACAO_PIS_COFINS", QVariant());
        return;
    }
    sit_trib_pis_cofins_New = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    const bool mudou = sit_trib_pis_cofins_New != sit_trib_pis_cofins_Old;
    const bool valida =
        ValidaSituacaoTributariaPISCOFINS(sit_trib_pis_cofins_New, false, DBEdit53, DBEdit56, DBEdit54, DBEdit57, chkLiberadoPIS, chkLiberadoCOFINS);
    // Both boxes are locked again with the same verdict, since the one code rules both amounts.
    if (mudou) {
        reLocaSemValidar(chkLiberadoPIS, DBEdit56, valida);
        reLocaSemValidar(chkLiberadoCOFINS, DBEdit57, valida);
    }
    if (!valida && paisEmpresa() != 5860) {
        PageControl4->SetActivePage(TabSheet13);
        if (ActiveControl() != DBEdit51)
            FocaControle(DBEdit51);
        return;
    }
    // The user enters the PIS situation alone; the COFINS one is kept equal to it here.
    escreveItem("SITUACAO_TRIBUTARIA_COFINS", sit_trib_pis_cofins_New);
    escreveItem("DESCRICAO_SITUACAO_PIS_COFINS", BuscaValor(QStringLiteral("NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("Descricao"),
                                                            QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral(" OPERACAO = 'E' "),
                                                            sit_trib_pis_cofins_New));
    // Situation and company are each fixed by their own parameter, so the two tables need no join
    // condition. A code may exist for more than one operation; the ordering puts the entry row,
    // 'E', first, and only the first row is read.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO, S.INCIDE_CUSTO_MEDIO,\n"
        "       ") + ColunasAliquotaPisCofinsPadrao() + QStringLiteral(",\n"
        "       NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, NVL(S.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,\n"
        "       NVL(S.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, NVL(S.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,\n"
        "       NVL(S.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS\n"
        "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, NOVRA_FIS.EMPRESA E\n"
        " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :SITUACAO AND E.CODIGO_EMPRESA = :EMPRESA\n"
        " ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END"));
    q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(DBEdit51->text().trimmed());
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
    q->Open();
    if (!q->IsEmpty()) {
        auto s = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
        // The taxes count as credit only if both conditions hold: tax type 1 and a situation that
        // bears on the average cost.
        const bool credita = s("CODIGO_TIPO_TRIBUTACAO")->AsInteger() == 1 && s("INCIDE_CUSTO_MEDIO")->AsInteger() == 1;
        for (TDBCheckBox *c : {cbPis, cbCofins}) {
            // Changed only where it differs, and cbIcmsClick is then called by name, so that the
            // flag reaches the item and the unit value is worked out.
            if (c->isChecked() != credita) {
                c->setChecked(credita);
                cbIcmsClick(c);
            }
            // With a known situation the flag follows from it, so the user cannot set it by hand.
            c->setEnabled(false);
        }
        // The exclusion flags are copied onto the item, where AplicaExclusoesBasePisCofins reads
        // them later.
        for (const char *c : {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
            escreveItem(c, s(c)->Value());
        // The default rates come with a new situation only. Passing through the edit without a
        // change keeps rates the user has typed.
        if (mudou) {
            escreveItem("ALIQUOTA_PERCENTUAL_PIS", s("ALIQ_PIS_DEFAULT")->Value());
            escreveItem("ALIQUOTA_PERCENTUAL_COFINS", s("ALIQ_COFINS_DEFAULT")->Value());
        }
    }
    // By position, the fifth flag asks for the PIS/COFINS bases, on a change of situation, and the
    // seventh and eighth for the two amounts, unless each was released.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), sit_trib_pis_cofins_New, false, false,
                      false, false, mudou, false, !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), false, false);
}

// ---- Release boxes ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(QObject *sender)
{
    // One handler for all the release boxes. It stores the tick, locks or opens the amount, and
    // recomputes the amount when the user takes the release back. Outside edit state it does
    // nothing, so moving between records, which also changes the boxes, writes nothing.
    if (!editando())
        return;
    auto *caixa = qobject_cast<TDBCheckBox *>(sender);
    if (!caixa)
        return;
    // The box is recognised by the field it is bound to, so the names compared below must match
    // the bound fields, in capitals.
    const QString nome = caixa->DataLink.FieldName().toUpper();
    const bool marcado = caixa->isChecked();
    // A click gives the box the focus. When other code unticks the box or calls this handler, the
    // focus is elsewhere and the test is false, so the recomputation is left to that caller.
    const bool clicado = ActiveControl() == caixa;
    auto guarda = [this](TDBCheckBox *c) { escreveItem(c->DataLink.FieldName().toLatin1().constData(), c->isChecked() ? 1 : 0); };
    // Unticks and stores 0 in one step, for a release that cannot be granted.
    auto desmarca = [this, &guarda](TDBCheckBox *c) {
        if (c->isChecked())
            c->setChecked(false);
        guarda(c);
    };
    // Visibility is judged relative to this form, so an edit on a tab that is not shown is not
    // focused.
    auto foca = [this](TDBEdit *e) {
        if (e && e->isEnabled() && e->isVisibleTo(this))
            FocaControle(e);
    };
    // Gives 0 when no entry category is loaded, the same as a flag that is off.
    auto categoria = [this](const char *c) {
        return Q_Categoria->Active() && !Q_Categoria->IsEmpty() ? Q_Categoria->FieldByName(QString::fromLatin1(c))->AsFloat() : 0.0;
    };
    // True when the situation field is empty; the branches below use it to refuse a release.
    auto situacao = [this](const char *c) { return campo(c)->AsString().trimmed().isEmpty(); };
    auto recalcula = [this](const Recalculo &r) {
        verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                          campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), r.base, r.valorImposto, r.baseIpi, r.valorIpi, r.basePisCofins, r.baseIss,
                          r.valorPis, r.valorCofins, r.valorIss, r.desoneracao);
    };
    if (nome == QLatin1String("TRIBUTACAO_ALTERADA_MANUAL")) {
        guarda(caixa);
        ConfiguraCampoLiberado(DBEdit43, caixa);
        if (marcado)
            foca(DBEdit43);
        // Only the user's own click cascades; a box set by code changes its own field and edit,
        // and nothing more.
        if (clicado) {
            // A change to the base makes a typed ICMS value obsolete, so its release is withdrawn.
            // In the nested call the focus is still on the base box, so that call does not
            // recompute, and the single request below covers everything.
            if (chkLiberadoICMS->isChecked()) {
                chkLiberadoICMS->setChecked(false);
                chkLiberadoICMSClick(chkLiberadoICMS);
            }
            // Ticking the base box keeps the base for typing and refreshes just the ICMS value.
            // Unticking it gives the base back to the computation, and the PIS/COFINS bases and
            // amounts go with it.
            recalcula({.base = !marcado, .valorImposto = true, .basePisCofins = !marcado, .valorPis = !marcado, .valorCofins = !marcado});
        }
    } else if (nome == QLatin1String("LIBERADO_VALOR_ICMS_NFE1")) {
        guarda(caixa);
        // Without a tax situation there is no rule to judge the value by, so the release is
        // refused: the tick is taken back and the value locked.
        if (situacao("CODIGO_SITUACAO_TRIBUTARIA")) {
            desmarca(caixa);
            travado(DBEdit44);
            return;
        }
        // Opened before the check, so that the check can still lock the edit again if the
        // situation does not allow typing.
        DBEdit44->SetReadOnly(false);
        ValidaSituacaoTributariaICMS(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), false, DBEdit4, categoria("NOTA_TRANSFERENCIA_ICMS"), DBEdit44, caixa,
                                     valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toString(), categoria("POSSUI_REGIME_ESPECIAL"));
        if (marcado && DBEdit44->isEnabled())
            foca(DBEdit44);
        else if (!marcado && clicado)
            recalcula({.valorImposto = true});
    } else if (nome == QLatin1String("LIBERADO_VALOR_IPI_NFE1")) {
        guarda(caixa);
        if (situacao("SITUACAO_TRIBUTARIA_IPI")) {
            desmarca(caixa);
            travado(DBEdit5);
            return;
        }
        DBEdit5->SetReadOnly(false);
        ValidaSituacaoTributariaIPI(campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), false, DBEdit5, DBEdit48, caixa);
        if (marcado && DBEdit48->isEnabled())
            foca(DBEdit48);
        else if (!marcado && clicado)
            recalcula({.valorIpi = true});
    } else if (nome == QLatin1String("LIBERADO_VALOR_ISS1")) {
        guarda(caixa);
        // ISS has no situation code; a release needs a base and a rate above zero instead. With a
        // base of 500 and a rate of 0 the tick is taken back.
        if (valor("BASE_CALCULO_ISS") <= 0 || valor("ALIQUOTA_ISS") <= 0) {
            desmarca(caixa);
            travado(DBEdit60);
            return;
        }
        DBEdit60->SetReadOnly(false);
        ConfiguraCampoLiberadoISS(DBEdit58, DBEdit59, DBEdit60, caixa);
        if (marcado && DBEdit60->isEnabled())
            foca(DBEdit60);
        else if (!marcado && clicado)
            recalcula({.valorIss = true});
    } else if (nome == QLatin1String("LIBERADO_VALOR_PIS_NFE1") || nome == QLatin1String("LIBERADO_VALOR_COFINS_NFE1")) {
        // Both boxes are stored and checked whichever one was clicked, since PIS and COFINS share
        // a situation.
        guarda(chkLiberadoPIS);
        guarda(chkLiberadoCOFINS);
        if (situacao("SITUACAO_TRIBUTARIA_PIS")) {
            desmarca(chkLiberadoPIS);
            desmarca(chkLiberadoCOFINS);
            travado(DBEdit56);
            travado(DBEdit57);
            return;
        }
        DBEdit56->SetReadOnly(false);
        DBEdit57->SetReadOnly(false);
        ValidaSituacaoTributariaPISCOFINS(campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, DBEdit53, DBEdit56, DBEdit54, DBEdit57, chkLiberadoPIS,
                                          chkLiberadoCOFINS);
        // Decides which amount gets the focus or is recomputed: unticking PIS refreshes PIS and
        // leaves a typed COFINS amount alone.
        const bool pis = caixa == chkLiberadoPIS;
        if (marcado) {
            if (pis && DBEdit56->isEnabled())
                foca(DBEdit56);
            else if (!pis && DBEdit57->isEnabled())
                foca(DBEdit57);
        } else if (clicado) {
            recalcula({.valorPis = pis, .valorCofins = !pis});
        }
    } else if (nome == QLatin1String("LIBERA_VALOR_DESONERACAO1")) {
        guarda(caixa);
        ConfiguraCampoLiberado(Edt_ValorDesoneracao, caixa);
        // The exempted amount depends on the ICMS situation, so without one the release is
        // refused, as for the ICMS value.
        if (situacao("CODIGO_SITUACAO_TRIBUTARIA")) {
            desmarca(caixa);
            travado(Edt_ValorDesoneracao);
            return;
        }
        Edt_ValorDesoneracao->SetReadOnly(false);
        if (marcado)
            foca(Edt_ValorDesoneracao);
        else if (clicado)
            recalcula({.desoneracao = true});
        // Set last, from the state the box has in the end, so that the edit's colours agree with
        // it.
        estiloLiberado(Edt_ValorDesoneracao, caixa->isChecked());
    }
    // A release never unlocks what the entry rules own (while they are applied, they lock).
    if (!aplicandoRegras)
        VerificaImpostoEntradaAutomatico();
}

// ---- Credit flags and ICMS ST -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick(QObject *sender)
{
    auto *caixa = qobject_cast<TDBCheckBox *>(sender);
    if (!editando() || !caixa)
        return;
    // The box is written to its own field before the unit value is worked out, so the calculation
    // finds the new flag on the item.
    escreveItem(caixa->DataLink.FieldName().toLatin1().constData(), caixa->isChecked() ? 1 : 0);
    Valor_Unitario();
}

// Runs after either ST amount is left and after a format is chosen. With format 1 or 2 the
// retained ST is also the item's ST: if 35.20 was retained, VALOR_ICMS_ST becomes 35.20, replacing
// what was typed there. With any other format the two amounts stay independent.
void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    const QString formato = campo("FORMATO_ICMS_ST_RETIDO")->AsString().trimmed();
    if (formato == QLatin1String("1") || formato == QLatin1String("2"))
        escreveItem("VALOR_ICMS_ST", campo("VALOR_ICMS_ST_RETIDO")->Value());
    // The total and the unit value come after the copy, so both see the final ST amount.
    Valor_Total();
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp(QObject *sender)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    // All ten flags are off: the situations are gone through again, but no amount is requested.
    // The new format's effect on the ST amounts comes from the exit handler called next.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      false, false, false, false, false, false, false, false, false, false);
    DbEdtValorSAproveitamentoICMSSTExit(sender);
}

// ---- Lookups ----------------------------------------------------------------------------------

namespace {

// The chosen value written into the item's fields and the edit's exit run; a cancel changes nothing.
template <class Saida>
void escolhe(TF_Nota_Entrada_Detalhe_Item_Novo *e, TDBEdit *edit, const QString &sql, int resultado, int padrao, std::initializer_list<const char *> campos,
             Saida saida)
{
    // Runs one look-up for an edit. The result position is the column, counted from 1, whose value
    // is stored; the list names the fields that receive it. The exit action is run here, since
    // setting fields from code does not leave the edit.
    FocaControle(edit);
    const QVariant v = F_PesquisaGlobal2->Open(sql, resultado, padrao, 1, pgWordSearch);
    // Tested before the item is put into edit state, so a cancelled search leaves no open edit
    // behind.
    if (v.isNull() || !e->MainTableItem)
        return;
    if (e->MainTableItem->State() != TDataSetState::dsEdit && e->MainTableItem->State() != TDataSetState::dsInsert)
        e->MainTableItem->Edit();
    // The same value goes into each field; the PIS/COFINS search uses this to fill both situations
    // from one choice.
    for (const char *c : campos)
        e->MainTableItem->FieldByName(QString::fromLatin1(c))->SetValue(v);
    // Called before this function returns, so the callers' lambdas may hold their sender by
    // reference.
    saida();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click(QObject *sender)
{
    // The description is the first column here and the code the second, hence result position 2.
    // Only entry situations are offered.
    escolhe(this, DBEdit38,
            QStringLiteral("SELECT /*PRG #1757*/ Descricao \"Descrição\", Codigo_situacao_ipi \"Código\" FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                           " WHERE OPERACAO = 'E' ORDER BY Descricao"),
            2, 1, {"SITUACAO_TRIBUTARIA_IPI"}, [&] { DBEdit38Exit(sender); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick(QObject *sender)
{
    // The CFOP is the item's number, never typed text.
    const QString cfop = QString::number(valor("CODIGO_NATUREZA_OPERACAO"), 'f', 0);
    // The join limits the list to the credit bases tied to the item's CFOP, the same pairing that
    // DBEdit49Exit checks for a typed code.
    escolhe(this, DBEdit49,
            QStringLiteral("SELECT /*PRG #1757*/ B.codigo_base_credito \"Código\", B.descricao \"Descrição\" FROM NOVRA_FIS.BASE_CREDITO_PIS_COFINS B\n"
                           "  JOIN NOVRA_FIS.BASE_CREDITO_CFOP C ON C.codigo_base_credito = B.codigo_base_credito\n"
                           " WHERE C.codigo_natureza_operacao = to_number('%1') ORDER BY 1")
                .arg(cfop),
            1, 2, {"CODIGO_BASE_CREDITO"}, [&] { DBEdit49Exit(sender); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick(QObject *sender)
{
    // Written out with no decimals: 5102 becomes "5102". The default number format would turn a
    // long value into exponent form, and to_number could then read a rounded one.
    const QString cfop = QString::number(valor("CODIGO_NATUREZA_OPERACAO"), 'f', 0);
    escolhe(this, DBEdit50,
            QStringLiteral("SELECT /*PRG #1757*/ T.codigo_credito \"Código\", T.descricao \"Descrição\" FROM NOVRA_FIS.TIPO_CREDITO_PIS_COFINS T\n"
                           "  JOIN NOVRA_FIS.TIPO_CREDITO_CFOP C ON C.codigo_credito = T.codigo_credito\n"
                           " WHERE C.codigo_natureza_operacao = to_number('%1') ORDER BY 1")
                .arg(cfop),
            1, 2, {"CODIGO_TIPO_CREDITO"}, [&] { DBEdit50Exit(sender); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick(QObject *sender)
{
    // One chosen code fills the PIS and the COFINS situation; DBEdit51Exit then applies what
    // depends on it.
    escolhe(this, DBEdit51,
            QStringLiteral("SELECT /*PRG #4489*/ codigo_situacao_pis_cofins \"Código\", descricao \"Descrição\" FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                           " WHERE operacao = 'E' ORDER BY 1"),
            1, 2, {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"}, [&] { DBEdit51Exit(sender); });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    // An empty code is accepted and just clears its description.
    if (DBEdit49->text().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_BASE_CREDITO", QVariant());
        return;
    }
    // The code has to fit the item's CFOP. Otherwise the focus returns to the edit and Abort
    // raises a silent exception, which stops whatever was relying on this exit, a choice from the
    // search included.
    if (!ValidaBaseCreditoPISCOFINS(dbBaseCredito, valor("CODIGO_NATUREZA_OPERACAO"), valor("CODIGO_BASE_CREDITO"))) {
        FocaControle(DBEdit49);
        Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(QObject *)
{
    if (!MainTableItem || !MainTableItem->Active())
        return;
    if (DBEdit50->text().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_TIPO_CREDITO", QVariant());
        return;
    }
    // Same rule as for the credit base, with the credit type checked against the CFOP.
    if (!ValidaTipoCreditoPISCOFINS(dbTipoCredito, valor("CODIGO_NATUREZA_OPERACAO"), valor("CODIGO_TIPO_CREDITO"))) {
        FocaControle(DBEdit50);
        Abort();
    }
}

// ---- PIS/COFINS credit rate and base exclusions -----------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(TDataSet *QueryItem, int Imposto)
{
    // A failing read raises: a rate of 0 stored as if configured would pass for a real one.
    auto item = [QueryItem](const char *c) { return QueryItem->FieldByName(QString::fromLatin1(c)); };
    // The presumed credit is a percentage of the fiscal classification. The product's
    // classification comes first, and the material's stands in when the product or its percentage
    // is missing.
    auto p = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(cp.credito_presumido_pis_cofins, cm.credito_presumido_pis_cofins)\n"
                                         "  FROM NOVRA_MAT.MATERIAL m\n"
                                         "  LEFT JOIN NOVRA_VEN.PRODUTO p ON p.codigo_material = m.codigo_material\n"
                                         "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL cm ON cm.id_classificacao_fiscal = m.id_classificacao_fiscal\n"
                                         "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL cp ON cp.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
                                         " WHERE m.codigo_material = :MATERIAL"));
    p->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(item("CODIGO_MATERIAL")->AsFloat());
    p->Open();
    // From percentage to fraction: 60 becomes 0.60. No row, or a null percentage, means no
    // presumed credit.
    const double presumido = p->IsEmpty() ? 0 : p->Fields(0)->AsFloat() / 100;
    // The NVL lets a row without a company count for all companies, beside the rows of the item's
    // own.
    auto r = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ O.Aliquota FROM NOVRA_MAT.OBSERVACAO_IMPOSTO O\n"
                                         " WHERE O.sequencial_natureza_operacao = :NATUREZA AND O.codigo_tipo_imposto = :IMPOSTO\n"
                                         "   AND NVL(O.codigo_empresa, :EMPRESA) = :EMPRESA"));
    r->ParamByName(QStringLiteral("NATUREZA"))->SetAsFloat(item("CODIGO_NATUREZA_OPERACAO")->AsFloat());
    r->ParamByName(QStringLiteral("IMPOSTO"))->SetAsInteger(Imposto);
    r->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(item("CODIGO_EMPRESA")->AsFloat());
    r->Open();
    const double aliquota = r->IsEmpty() ? 0 : r->Fields(0)->AsFloat();
    // The result is a fraction in both cases. A rate of 1.65 gives 0.0165; with a presumed credit
    // of 60 it gives 0.60 * 1.65 / 100 = 0.0099. With no rate found the result is 0.
    return presumido > 0 ? presumido * aliquota / 100 : aliquota / 100;
}

// Returns the supplier's injunction flag. An unknown supplier and a null flag both give 0, which
// AplicaExclusoesBasePisCofins takes as no exclusion.
int TF_Nota_Entrada_Detalhe_Item_Novo::LiminarExcluirICMSBasePis(double fornecedor)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(liminar_excluir_icms_base_pis, 0) FROM NOVRA_MAT.FORNECEDOR WHERE codigo_fornecedor = :FORNECEDOR"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetAsFloat(fornecedor);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// Rewrites both PIS/COFINS bases without the ICMS and the poverty fund amount, when the supplier
// holds an injunction. The four amounts come from the caller; the taxes to subtract and the flags
// that decide on them are read from the item or the company.
void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaExclusoesBasePisCofins(double mercadoria, double despesas, double desconto, double frete)
{
    // Without the injunction the bases already on the item are left untouched.
    if (LiminarExcluirICMSBasePis(valorNota("CODIGO_FORNECEDOR").toDouble()) != 1)
        return;
    double icmsPis = 0, icmsCofins = 0, fecpPis = 0, fecpCofins = 0;
    // The exception flag, copied from the PIS/COFINS situation by DBEdit51Exit, makes the item's
    // own four flags count. Without it the company's general settings decide.
    if (valor("POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = valor("DEDUZ_ICMS_BASE_PIS");
        icmsCofins = valor("DEDUZ_ICMS_BASE_COFINS");
        fecpPis = valor("DEDUZ_FECP_BASE_PIS");
        fecpCofins = valor("DEDUZ_FECP_BASE_COFINS");
    } else {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_ICMS_COFINS, 0), NVL(DEDUZ_FECP_BASE_PIS, 0),\n"
                                             "       NVL(DEDUZ_FECP_BASE_COFINS, 0) FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
        q->Open();
        // If the company is not found all four flags stay 0: nothing is subtracted, but the bases
        // are still written from the amounts.
        if (!q->IsEmpty()) {
            icmsPis = q->Fields(0)->AsFloat();
            icmsCofins = q->Fields(1)->AsFloat();
            fecpPis = q->Fields(2)->AsFloat();
            fecpCofins = q->Fields(3)->AsFloat();
        }
    }
    // The gross base, for example 1000 goods + 50 expenses - 20 discount + 30 freight = 1060.
    const double g = mercadoria + despesas - desconto + frete;
    // The ICMS used is the stated one, which is why the ICMS handlers keep
    // VALOR_ICMS_DESTACADO_NFE up to date.
    const double icms = valor("VALOR_ICMS_DESTACADO_NFE"), fecp = valor("DIFAL_VALOR_COMBATE_POBREZA");
    // Each tax has its own pair of flags, so the two bases can differ. From 1060, with a stated
    // ICMS of 180 and a fund amount of 20, PIS with both flags gives 860, while COFINS with the
    // ICMS flag alone gives 880.
    const double pis = g - (icmsPis == 1 ? icms : 0) - (fecpPis == 1 ? fecp : 0);
    const double cofins = g - (icmsCofins == 1 ? icms : 0) - (fecpCofins == 1 ? fecp : 0);
    // A base cannot fall below zero: 100 less an ICMS of 120 is stored as 0, not as -20.
    escreveItem("BASE_CALCULO_PIS", std::max(0.0, pis));
    escreveItem("BASE_CALCULO_COFINS", std::max(0.0, cofins));
}
