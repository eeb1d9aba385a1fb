/*
 * Decides which entry note and titles a freight bill needs, asks the user for their data and
 * generates them. RegrasTituloFrete works out the sides that apply. ColetaDadosTitulo shows the
 * dialog, which on OK writes its fields to the list's DadosTituloFrete, and then checks them.
 * GerarNotasFretes must run after that, because it passes the same DadosTituloFrete to the
 * database package for each bill. In the dialog, defaults come from the sales parameters, values
 * fixed by the cargo nature replace and lock them, and leaving an account can in turn set or lock
 * its cost object.
 */
#include "framework/U_PesquisaGlobal2.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <memory>

// Points to the dialog only while ColetaDadosTitulo has it open, and is null otherwise.
TF_Fretes_CTRC_Titulo *F_Fretes_CTRC_Titulo = nullptr;

// Derives the rules from one query. dentro needs both the payer and the configured freight
// supplier to be companies of the group; fora needs the third-party parameter on and a payer
// outside the group. The two therefore exclude each other: payer in the group, supplier in the
// group and parameter 1 gives dentro alone. titulos comes from the global configuration and is set
// even when the bill is not found.
TRegrasTituloFrete RegrasTituloFrete(double idFrete)
{
    TRegrasTituloFrete r;
    r.titulos = ValorConfiguracao(QStringLiteral("gerar_titulo_frete_ctrc")).toInt() == 1;
    // The counts are scalar subqueries, so a company without parameters yields 0 instead of losing
    // the row. The payer is joined by the same rule as the form: QUEMPAGA null or 0 means the
    // sender, anything else the recipient. Tax numbers go through SO_NUMERO on both sides before
    // they are compared.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 14960*/\n"
        "  (SELECT COUNT(*) FROM NOVRA_FIS.EMPRESA E WHERE NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) = NOVRA.SO_NUMERO(P.CNPJ_CPF)) PAGADOR_GRUPO,\n"
        "  (SELECT COUNT(*) FROM NOVRA_VEN.PARAMETROS PV JOIN NOVRA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = PV.FORNECEDOR_TITULO_FRETE\n"
        "     JOIN NOVRA_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = FO.ID_ENTIDADE\n"
        "    WHERE PV.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        "      AND EXISTS (SELECT 1 FROM NOVRA_FIS.EMPRESA E WHERE NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) = NOVRA.SO_NUMERO(FE.CNPJ_CPF))) FORNECEDOR_GRUPO,\n"
        "  (SELECT NVL(MAX(PV.GERAR_RECEBER_FRETE_TERCEIRO), 0) FROM NOVRA_VEN.PARAMETROS PV WHERE PV.CODIGO_EMPRESA = F.CODIGO_EMPRESA) TERCEIRO\n"
        "  FROM NOVRA_PEC.FRETE_CTRC F\n"
        "  JOIN NOVRA_VEN.ENTIDADE P ON P.ID_ENTIDADE = CASE WHEN NVL(F.QUEMPAGA, 0) = 0 THEN F.ID_ENTIDADE_REMETENTE ELSE F.ID_ENTIDADE_DESTINATARIO END\n"
        " WHERE F.ID_FRETE_CTRC = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(idFrete);
    q->Open();
    // No bill, or a bill whose payer entity is missing: dentro and fora keep their defaults.
    if (q->IsEmpty())
        return r;
    const bool pagadorGrupo = q->FieldByName(QStringLiteral("PAGADOR_GRUPO"))->AsInteger() > 0;
    r.dentro = pagadorGrupo && q->FieldByName(QStringLiteral("FORNECEDOR_GRUPO"))->AsInteger() > 0;
    r.fora = q->FieldByName(QStringLiteral("TERCEIRO"))->AsInteger() == 1 && !pagadorGrupo;
    return r;
}

namespace {

// Common ending of the messages that stop the printing.
const QString kNaoImpresso = QStringLiteral("O frete não será impresso.");

// The checks after the dialog, for one bill's rules and cargo nature.
bool dadosTituloCompletos(const TDadosTituloFrete &d, const TRegrasTituloFrete &r, int inclui)
{
    // The payable cost object is required only for a freight inside the group whose cargo nature
    // asks for the payable side.
    if (d.objeto_custo_pagar.trimmed().isEmpty() && r.dentro && inclui == 1) {
        MessageBox(QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\n") + kNaoImpresso, QStringLiteral("Atenção"), MB_OK | MB_ICONERROR);
        return false;
    }
    // Inside the group, receivable data are needed only when titles are generated, since the
    // dialog otherwise hides that group. In the remaining cases they are required. So dentro with
    // titulos off passes without a charge species, while fora without one is refused.
    const bool exigeReceber = r.dentro ? r.titulos : true;
    if (exigeReceber && d.especie_cobranca_receber.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Dados para o Titulo a Receber não informados!\n") + kNaoImpresso, QStringLiteral("Atenção"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// A code typed as text, as the package takes it.
QVariant numeroDoTexto(const QString &texto, const QString &campo, bool nuloSeVazio)
{
    // Blanks around the code are ignored. An empty text becomes a null of numeric type when the
    // caller allows it; otherwise it fails the conversion below like any other invalid code.
    const QString t = texto.trimmed();
    if (t.isEmpty() && nuloSeVazio)
        return QVariant(QMetaType(QMetaType::Double));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor válido para %2.").arg(t, campo));
    return v;
}

}  // namespace

// Returns true only when the user confirmed and the data are complete, so the caller can go on to
// generate. The typed data are not returned: the dialog leaves them in DadosTituloFrete, where
// they remain for GerarNotasFretes and the due dates for the next dialog.
bool TF_Fretes_CTRC::ColetaDadosTitulo(double idFrete)
{
    std::unique_ptr<TF_Fretes_CTRC_Titulo> dialogo(CreateForm<TF_Fretes_CTRC_Titulo>(this, this, idFrete));
    F_Fretes_CTRC_Titulo = dialogo.get();
    const TModalResult resultado = dialogo->ShowModal();
    // Both values live in the dialog, so they are copied before it is destroyed.
    const int inclui = dialogo->inclui_titulo_pagar;
    const TRegrasTituloFrete regras = dialogo->regras;
    dialogo.reset();
    // Cleared together with the dialog, so that the global does not point to a deleted form.
    F_Fretes_CTRC_Titulo = nullptr;
    if (resultado != mrOk) {
        MessageBox(QStringLiteral("Processo Cancelado!\n") + kNaoImpresso, QStringLiteral("Atenção"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return dadosTituloCompletos(DadosTituloFrete, regras, inclui);
}

// Generates the notes and titles of each bill not yet holding any, then marks it printed if asked.
// It uses the title data collected beforehand, the same for the whole selection.
void TF_Fretes_CTRC::GerarNotasFretes(const std::vector<double> &fretes, bool marcaImpresso)
{
    TWaitCursor espera;
    // The sides are those of the current bill, for the whole selection: the title data were
    // collected for it.
    const TRegrasTituloFrete r = RegrasTituloFrete(FreteAtual());
    // Both sides are settled before the loop, because Locate below changes which bill is current.
    const bool pagar = r.pagarAtivo();
    const bool receber = r.receberAtivo();
    for (double id : fretes) {
        // Moves the list along with the bill being processed; with the query closed, the work goes
        // on by id alone.
        if (Q_Fretes->Active())
            Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id);
        auto p = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ FORNECEDOR_TITULO_FRETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
        p->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(EmpresaSelecionada());
        p->Open();
        // Without a configured supplier nothing can be generated. Abort leaves the whole loop, not
        // just this bill, so the remaining bills are neither generated nor marked.
        if (p->IsEmpty() || p->Fields(0)->IsNull()) {
            MessageBox(QStringLiteral("Fornecedor Nota/Título não Configurado!\nConfigure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC"),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        }
        // Notes and titles are generated once: a bill released for emission keeps its set when printed.
        const bool gerado = !valorFrete(id, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).isNull() ||
                            !valorFrete(id, QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).isNull() ||
                            !valorFrete(id, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).isNull();
        // Any one of the three references is enough to skip the generation. The marking further
        // down still runs for such a bill.
        if (!gerado) {
            const QDateTime agora = DataHoraServidor();
            const TDadosTituloFrete &d = DadosTituloFrete;
            // The block commits by itself, so each bill is permanent before the next one starts,
            // and an error later in the selection does not undo it. Parameters are bound by name,
            // which is why the order below can differ from the order of the call.
            auto q = NovaConsulta(QStringList{
                QStringLiteral("begin"),
                QStringLiteral("novra_pec.pkg_frete_ctrc.gera_nota(:id_frete_ctrc, :objeto_custo_pagar, :observacao, :vencimento_pagar, :objeto_custo_receber,"),
                QStringLiteral("  :especie_cobranca_receber, :vencimento_receber, :observacao_receber, :empenho_receber, :empenho_pagar);"),
                QStringLiteral("commit;"), QStringLiteral("end;")});
            q->ParamByName(QStringLiteral("id_frete_ctrc"))->SetAsFloat(id);
            // An inactive side sends 0, whereas an active side with an empty field sends null.
            // With the payable side active, "15" goes as 15 and an empty text as null; with it
            // inactive, 0 goes whatever was typed.
            q->ParamByName(QStringLiteral("objeto_custo_pagar"))->SetValue(pagar ? numeroDoTexto(d.objeto_custo_pagar, QStringLiteral("Objeto de Custo"), true) : QVariant(0.0));
            // Here an empty account is not accepted: with the payable side active it raises the
            // exception before the block runs, so nothing is generated for this bill.
            q->ParamByName(QStringLiteral("empenho_pagar"))->SetValue(pagar ? numeroDoTexto(d.empenho_pagar, QStringLiteral("Conta Contábil"), false) : QVariant(0.0));
            // The typed payable due date counts only when titles are generated. For a mere entry
            // note the dialog hides that field, and the server's current time is sent instead.
            q->ParamByName(QStringLiteral("vencimento_pagar"))->SetAsDateTime(pagar && r.titulos ? d.vencimento_pagar : agora);
            q->ParamByName(QStringLiteral("observacao"))->SetAsString(pagar ? d.observacao : QString());
            q->ParamByName(QStringLiteral("objeto_custo_receber"))->SetValue(receber ? numeroDoTexto(d.objeto_custo_receber, QStringLiteral("Objeto de Custo"), true) : QVariant(0.0));
            q->ParamByName(QStringLiteral("vencimento_receber"))->SetAsDateTime(receber ? d.vencimento_receber : agora);
            // The species is bound as text when the receivable side is active and as the number 0
            // when it is not. The receivable account below follows the same pattern, so neither
            // passes through numeroDoTexto.
            if (receber)
                q->ParamByName(QStringLiteral("especie_cobranca_receber"))->SetAsString(d.especie_cobranca_receber);
            else
                q->ParamByName(QStringLiteral("especie_cobranca_receber"))->SetAsFloat(0);
            q->ParamByName(QStringLiteral("observacao_receber"))->SetAsString(receber ? d.observacao_receber : QString());
            if (receber)
                q->ParamByName(QStringLiteral("empenho_receber"))->SetAsString(d.empenho_receber);
            else
                q->ParamByName(QStringLiteral("empenho_receber"))->SetAsFloat(0);
            q->ExecSQL();
        }
        // Comes after the generation, so a bill whose generation fails is not marked. Bills that
        // already had their notes or titles are marked as well.
        if (marcaImpresso) {
            auto u = NovaConsulta(QStringList{QStringLiteral("UPDATE /*PRG# 14960*/ novra_pec.frete_ctrc "), QStringLiteral("SET situacao = 'I' "),
                                              QStringLiteral("WHERE id_frete_ctrc = :id_frete_ctrc ")});
            u->ParamByName(QStringLiteral("id_frete_ctrc"))->SetAsFloat(id);
            u->ExecSQL();
        }
    }
}

// ---------------------------------------------------------------------------------------------

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(QWidget *owner, TF_Fretes_CTRC *lista, double idFrete) : TFilter(owner), m_lista(lista), m_frete(idFrete)
{
    setObjectName(QStringLiteral("F_Fretes_CTRC_Titulo"));
    SetCaption(QStringLiteral("Informações para o Título"));
    auto *corpo = new QVBoxLayout(Panel_Client);
    // Builds one coded row: label, field, search button and description in columns 0 to 3. The
    // created controls come back through the pointer references, and titulo is passed only where
    // the caption changes later. Names derive from the field's, so "edtEspecie" gives
    // "b_edtEspecie" and "lbl_edtEspecie".
    auto codigo = [this](QGridLayout *g, int linha, const QString &rotulo, const QString &nome, TEdit *&edit, TLabel *&descricao, TSpeedButton *&busca,
                         TLabel **titulo = nullptr) {
        auto *l = new TLabel(this, rotulo);
        if (titulo)
            *titulo = l;
        g->addWidget(l, linha, 0);
        edit = new TEdit(this);
        edit->setObjectName(nome);
        edit->setMaximumWidth(110);
        g->addWidget(edit, linha, 1);
        busca = new TSpeedButton(this, QStringLiteral("..."));
        busca->setObjectName(QStringLiteral("b_") + nome);
        g->addWidget(busca, linha, 2);
        descricao = new TLabel(this);
        descricao->setObjectName(QStringLiteral("lbl_") + nome);
        descricao->setMinimumWidth(220);
        g->addWidget(descricao, linha, 3);
    };
    gbPagar = new TGroupBox(Panel_Client, QStringLiteral("Título a Pagar"));
    gbPagar->setObjectName(QStringLiteral("gbPagar"));
    auto *gp = new QGridLayout(gbPagar);
    codigo(gp, 0, QStringLiteral("Conta Contábil"), QStringLiteral("edtContaPagar"), edtContaPagar, lblContaPagar, b_ContaPagar);
    codigo(gp, 1, QStringLiteral("Objeto de Custo"), QStringLiteral("edtObjetoPagar"), edtObjetoPagar, lblObjetoPagar, b_ObjetoPagar);
    gp->addWidget(new TLabel(gbPagar, QStringLiteral("Observação")), 2, 0);
    memoObsPagar = new TMemo(gbPagar);
    memoObsPagar->setObjectName(QStringLiteral("memoObsPagar"));
    memoObsPagar->setMaximumHeight(60);
    gp->addWidget(memoObsPagar, 2, 1, 1, 3);
    // Kept as a member, unlike the plain labels, because FormShow hides it together with its date
    // when only an entry note is made.
    lblVencPagar = new TLabel(gbPagar, QStringLiteral("Vencimento"));
    gp->addWidget(lblVencPagar, 3, 0);
    dtVencPagar = new TDateTimePicker(gbPagar);
    dtVencPagar->setObjectName(QStringLiteral("dtVencPagar"));
    gp->addWidget(dtVencPagar, 3, 1);
    corpo->addWidget(gbPagar);

    gbReceber = new TGroupBox(Panel_Client, QStringLiteral("Título a Receber"));
    gbReceber->setObjectName(QStringLiteral("gbReceber"));
    auto *gr = new QGridLayout(gbReceber);
    // The label is kept because its caption depends on the chart-of-accounts setting, which is
    // read in FormShow.
    codigo(gr, 0, QStringLiteral("Empenho"), QStringLiteral("edtContaReceber"), edtContaReceber, lblContaReceber, b_ContaReceber, &lblTituloContaReceber);
    codigo(gr, 1, QStringLiteral("Objeto de Custo"), QStringLiteral("edtObjetoReceber"), edtObjetoReceber, lblObjetoReceber, b_ObjetoReceber);
    codigo(gr, 2, QStringLiteral("Espécie Cobrança"), QStringLiteral("edtEspecie"), edtEspecie, lblEspecie, b_Especie);
    gr->addWidget(new TLabel(gbReceber, QStringLiteral("Vencimento")), 3, 0);
    dtVencReceber = new TDateTimePicker(gbReceber);
    dtVencReceber->setObjectName(QStringLiteral("dtVencReceber"));
    gr->addWidget(dtVencReceber, 3, 1);
    gr->addWidget(new TLabel(gbReceber, QStringLiteral("Observação")), 4, 0);
    memoObsReceber = new TMemo(gbReceber);
    memoObsReceber->setObjectName(QStringLiteral("memoObsReceber"));
    memoObsReceber->setMaximumHeight(60);
    gr->addWidget(memoObsReceber, 4, 1, 1, 3);
    corpo->addWidget(gbReceber);
    corpo->addStretch(1);
    for (TDateTimePicker *d : {dtVencPagar, dtVencReceber}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }

    // The payable and receivable fields share their handlers; the flag says which side is meant,
    // true for payable.
    edtObjetoPagar->OnExit = [this](QObject *) { ObjetoExit(true); };
    edtObjetoReceber->OnExit = [this](QObject *) { ObjetoExit(false); };
    edtEspecie->OnExit = [this](QObject *) { EspecieExit(); };
    edtContaPagar->OnExit = [this](QObject *) { ContaExit(true); };
    edtContaReceber->OnExit = [this](QObject *) { ContaExit(false); };
    dtVencPagar->OnExit = [this](QObject *) { VencimentoExit(true); };
    dtVencReceber->OnExit = [this](QObject *) { VencimentoExit(false); };
    b_ObjetoPagar->OnClick = [this](QObject *) { PesquisaObjeto(true); };
    b_ObjetoReceber->OnClick = [this](QObject *) { PesquisaObjeto(false); };
    b_Especie->OnClick = [this](QObject *) { PesquisaEspecie(); };
    b_ContaPagar->OnClick = [this](QObject *) { PesquisaConta(true); };
    b_ContaReceber->OnClick = [this](QObject *) { PesquisaConta(false); };
    // Gives each coded field F3 as a shortcut to its own button. The pointer is copied into the
    // handler because the loop variables are gone when a key is pressed.
    for (auto [campo, busca] : {std::pair{edtContaPagar, b_ContaPagar}, std::pair{edtObjetoPagar, b_ObjetoPagar}, std::pair{edtContaReceber, b_ContaReceber},
                                std::pair{edtObjetoReceber, b_ObjetoReceber}, std::pair{edtEspecie, b_Especie}})
        campo->OnKeyDown = [b = busca](QObject *, int &key, Qt::KeyboardModifiers) {
            // A locked field has its button disabled, so F3 cannot get round the lock either.
            if (key == VK_F3 && b->isEnabled())
                b->Click();
        };
    resize(620, 440);
}

// Locks or releases a coded field together with its search. The field becomes read-only, not
// disabled, so it can still receive focus and its text stays readable.
void TF_Fretes_CTRC_Titulo::trava(TEdit *campo, TSpeedButton *busca, bool travado)
{
    campo->setReadOnly(travado);
    SetColor(campo, travado ? clr::clMenu : clr::clWindow);
    busca->setEnabled(!travado);
}

// Prepares the dialog in layers: company and rules, defaults from the parameters, values fixed by
// the cargo nature, descriptions, and finally which groups are shown. The order matters because
// each layer may replace what the previous one set, and the exit handlers called here read
// m_empresa, plano_contas_unificado and the nature's cost objects.
void TF_Fretes_CTRC_Titulo::FormShow()
{
    TFilter::FormShow();
    m_empresa = m_lista->EmpresaSelecionada();
    regras = RegrasTituloFrete(m_frete);
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    lblTituloContaReceber->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));

    auto uf = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ ER.CODIGO_REGIAO_UF REGIAO_REMETENTE, ED.CODIGO_REGIAO_UF REGIAO_DESTINATARIO\n"
                                          "  FROM NOVRA_PEC.FRETE_CTRC F\n"
                                          "  JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
                                          "  JOIN NOVRA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
                                          "  LEFT JOIN NOVRA_MAT.ESTADO ER ON ER.UF = R.UF\n"
                                          "  LEFT JOIN NOVRA_MAT.ESTADO ED ON ED.UF = D.UF\n"
                                          " WHERE F.ID_FRETE_CTRC = :ID"));
    uf->ParamByName(QStringLiteral("ID"))->SetAsFloat(m_frete);
    uf->Open();
    auto p = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE,\n"
                                         "       EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    p->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(m_empresa);
    p->Open();
    const auto texto = [](TField *f) { return f->IsNull() ? QString() : f->AsString(); };
    if (!p->IsEmpty()) {
        edtObjetoReceber->SetText(texto(p->FieldByName(QStringLiteral("OBJETO_CUSTO_RECEBER_FRETE"))));
        edtEspecie->SetText(texto(p->FieldByName(QStringLiteral("ESPECIE_COBRANCA_FRETE"))));
        // A due date confirmed in an earlier dialog of this list is offered again.
        if (m_lista->DadosTituloFrete.vencimento_receber.isValid())
            dtVencReceber->SetDateTime(m_lista->DadosTituloFrete.vencimento_receber);
        edtContaPagar->SetText(texto(p->FieldByName(QStringLiteral("EMPENHO_FRETE"))));
        // The sender's region selects the parameter: "DE" takes EMPENHO_RECEBER_DE_FRETE, anything
        // else takes EMPENHO_RECEBER_FE_FRETE, including a state without a region row, which the
        // left join returns as null.
        if (!uf->IsEmpty())
            edtContaReceber->SetText(texto(p->FieldByName(uf->FieldByName(QStringLiteral("REGIAO_REMETENTE"))->AsString() == QLatin1String("DE")
                                                               ? QStringLiteral("EMPENHO_RECEBER_DE_FRETE")
                                                               : QStringLiteral("EMPENHO_RECEBER_FE_FRETE"))));
    }
    auto n = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ N.INCLUI_TITULO_PAGAR, N.CODIGO_EMPENHO_PAGAR, N.CODIGO_EMPENHO_RECEBER,\n"
                                         "       N.OBJETO_CUSTO_PAGAR, N.OBJETO_CUSTO_RECEBER\n"
                                         "  FROM NOVRA_PEC.FRETE_CTRC F JOIN NOVRA_PEC.NATUREZA_CARGA N ON N.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA\n"
                                         " WHERE F.ID_FRETE_CTRC = :ID"));
    n->ParamByName(QStringLiteral("ID"))->SetAsFloat(m_frete);
    n->Open();
    // The nature's values are kept in members, not just written to the fields:
    // verifica_conta_contabil later tests the cost objects for null to know whether the nature has
    // fixed them.
    if (!n->IsEmpty()) {
        inclui_titulo_pagar = n->FieldByName(QStringLiteral("INCLUI_TITULO_PAGAR"))->AsInteger();
        codigo_empenho_pagar = n->FieldByName(QStringLiteral("CODIGO_EMPENHO_PAGAR"))->Value();
        codigo_empenho_receber = n->FieldByName(QStringLiteral("CODIGO_EMPENHO_RECEBER"))->Value();
        objeto_custo_pagar = n->FieldByName(QStringLiteral("OBJETO_CUSTO_PAGAR"))->Value();
        objeto_custo_receber = n->FieldByName(QStringLiteral("OBJETO_CUSTO_RECEBER"))->Value();
    }
    // What the cargo nature fixes is locked.
    const auto fixa = [this](const QVariant &valor, TEdit *campo, TSpeedButton *busca) {
        // A null in the nature leaves the default in place and the field open. Zero is not null
        // and would fix the field at "0".
        const bool fixo = !valor.isNull();
        // Format 'f' without decimals writes the full code: 1234567 stays "1234567", where the
        // default format would give "1.23457e+06".
        if (fixo)
            campo->SetText(QString::number(valor.toDouble(), 'f', 0));
        trava(campo, busca, fixo);
    };
    fixa(codigo_empenho_pagar, edtContaPagar, b_ContaPagar);
    fixa(objeto_custo_pagar, edtObjetoPagar, b_ObjetoPagar);
    fixa(codigo_empenho_receber, edtContaReceber, b_ContaReceber);
    fixa(objeto_custo_receber, edtObjetoReceber, b_ObjetoReceber);

    // The fields were filled by code, so their exit handlers are called by hand to look up the
    // descriptions and clear unknown codes. The accounts come last: with a unified chart of
    // accounts, they may replace and lock the cost objects just looked up.
    ObjetoExit(true);
    ObjetoExit(false);
    EspecieExit();
    ContaExit(false);
    ContaExit(true);

    // With titles on, the receivable group and both due dates are shown. With dentro alone, only
    // the payable group can appear, renamed as an entry note and without a due date. In both cases
    // the payable group also needs the cargo nature's flag, so dentro with titulos off and a flag
    // of 0 shows neither group.
    if (regras.titulos || regras.dentro) {
        gbPagar->setVisible(inclui_titulo_pagar == 1);
        if (regras.titulos) {
            gbReceber->setVisible(true);
            lblVencPagar->setVisible(true);
            dtVencPagar->setVisible(true);
            if (m_lista->DadosTituloFrete.vencimento_pagar.isValid())
                dtVencPagar->SetDateTime(m_lista->DadosTituloFrete.vencimento_pagar);
            gbPagar->setTitle(QStringLiteral("Título a Pagar"));
        } else {
            gbReceber->setVisible(false);
            lblVencPagar->setVisible(false);
            dtVencPagar->setVisible(false);
            gbPagar->setTitle(QStringLiteral("Nota de Entrada"));
        }
    }
    // Tested last so that it overrides the block above: a payer outside the group gets the
    // receivable side alone, even when titles are configured.
    if (regras.fora) {
        gbPagar->setVisible(false);
        gbReceber->setVisible(true);
    }
}

// Stores the fields of both groups, hidden ones included; GerarNotasFretes later ignores the side
// that does not apply. Nothing is checked here, since ColetaDadosTitulo does so once the dialog
// has closed with mrOk.
void TF_Fretes_CTRC_Titulo::B_OKClick(QObject *sender)
{
    TDadosTituloFrete &d = m_lista->DadosTituloFrete;
    d.objeto_custo_pagar = edtObjetoPagar->Text().trimmed();
    d.empenho_pagar = edtContaPagar->Text().trimmed();
    d.vencimento_pagar = dtVencPagar->DateTime();
    d.observacao = memoObsPagar->Text();
    d.objeto_custo_receber = edtObjetoReceber->Text().trimmed();
    d.especie_cobranca_receber = edtEspecie->Text().trimmed();
    d.vencimento_receber = dtVencReceber->DateTime();
    d.observacao_receber = memoObsReceber->Text();
    d.empenho_receber = edtContaReceber->Text().trimmed();
    SetModalResult(mrOk);
    TFilter::B_OKClick(sender);
}

void TF_Fretes_CTRC_Titulo::FormKeyPress(QChar &key) { TFilter::FormKeyPress(key); }

// Looks up the description of one side's cost object. An empty field just clears its description.
void TF_Fretes_CTRC_Titulo::ObjetoExit(bool pagar)
{
    TEdit *campo = pagar ? edtObjetoPagar : edtObjetoReceber;
    TLabel *descricao = pagar ? lblObjetoPagar : lblObjetoReceber;
    if (campo->Text().trimmed().isEmpty()) {
        descricao->SetCaption(QString());
        return;
    }
    const QVariant d = BuscaValor(QStringLiteral("NOVRA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(),
                                  campo->Text().trimmed());
    // An unknown code is removed from the field, and the null result turns the description into an
    // empty text, so the two stay consistent.
    if (d.isNull())
        campo->SetText(QString());
    descricao->SetCaption(d.toString());
}

// Works like ObjetoExit for the charge species. As an unknown code empties the field,
// dadosTituloCompletos later treats it as not informed.
void TF_Fretes_CTRC_Titulo::EspecieExit()
{
    if (edtEspecie->Text().trimmed().isEmpty()) {
        lblEspecie->SetCaption(QString());
        return;
    }
    const QVariant d = BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                  edtEspecie->Text().trimmed());
    if (d.isNull())
        edtEspecie->SetText(QString());
    lblEspecie->SetCaption(d.toString());
}

// Checks the account of one side in three steps: description, then cost object when the chart of
// accounts is unified, then whether the account is active and meant for financial use. Problems
// produce warnings and bring the focus back, but do not close or block the dialog.
void TF_Fretes_CTRC_Titulo::ContaExit(bool pagar)
{
    TEdit *campo = pagar ? edtContaPagar : edtContaReceber;
    TLabel *descricao = pagar ? lblContaPagar : lblContaReceber;
    // Taken before the field may be cleared, so the later steps still work with the code that was
    // typed.
    const QString conta = campo->Text().trimmed();
    if (conta.isEmpty()) {
        descricao->SetCaption(QString());
        return;
    }
    const QVariant d = BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), conta);
    if (d.isNull()) {
        campo->SetText(QString());
        descricao->SetCaption(QString());
    } else {
        descricao->SetCaption(d.toString());
    }
    // May fill, clear, lock or release the cost object of the same side.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(pagar ? QLatin1Char('P') : QLatin1Char('R'), conta);
    const auto aviso = [this, campo, pagar](const QString &texto) {
        MessageBox(texto, QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
        // The payable group can be hidden, and focus must not go to a field that is not shown.
        // isVisibleTo(this) answers relative to the dialog, so the test also works while the
        // dialog itself is not yet on screen, as when FormShow calls this.
        if (!pagar || (campo->isVisibleTo(this) && campo->isEnabled()))
            SetActiveControl(campo);
    };
    std::unique_ptr<TQuery> q;
    if (plano_contas_unificado != 0) {
        // With a unified chart, the account must also exist for this company, or for a company
        // that FILIAL links to it, and POSSUI_FILHOS must return 0 for it. An account failing one
        // of these conditions returns no row.
        q = NovaConsulta(QStringLiteral(
            "SELECT /*PRG# 14960*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM NOVRA_GER.EMPENHO E\n"
            "  JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
            " WHERE E.CODIGO_EMPENHO = :CONTA\n"
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
            "   AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(m_empresa);
    } else {
        q = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ ATIVO, TIPO_EMPENHO_FINANCEIRO FROM NOVRA_GER.EMPENHO WHERE CODIGO_EMPENHO = :CONTA"));
    }
    q->ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
    q->Open();
    const bool achou = !q->IsEmpty();
    // Field 0 is ATIVO and field 1 is TIPO_EMPENHO_FINANCEIRO; they are read only when a row was
    // found. No row gives both warnings, while an active account of another type gives only the
    // second.
    if (!achou || q->Fields(0)->AsInteger() != 1)
        aviso(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
    if (!achou || q->Fields(1)->AsInteger() != 1)
        aviso(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil não ativada para Financeiro!!") : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

// Runs when a due date is left, and compares it with the server's clock, so the workstation's own
// date plays no part. Today's date is refused and tomorrow's is accepted.
void TF_Fretes_CTRC_Titulo::VencimentoExit(bool pagar)
{
    TDateTimePicker *campo = pagar ? dtVencPagar : dtVencReceber;
    // The date's day must be after today: the server's time of day is later than its midnight.
    if (DataHoraServidor() > QDateTime(campo->Date(), QTime(0, 0))) {
        MessageBox(QStringLiteral("Data Inválida para o Vencimento"), Caption(), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(campo);
    }
}

// Adjusts the cost object to the account, with 'P' for the payable side and any other letter for
// the receivable one. Three outcomes are possible: the single linked object is filled in and
// locked, the field is opened for a choice, or it is emptied and locked because the account takes
// no cost object.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(QChar tipo, const QString &conta)
{
    const bool pagar = tipo == QLatin1Char('P');
    // A cost object fixed by the cargo nature takes precedence; its text and its lock are left as
    // they are.
    if (!(pagar ? objeto_custo_pagar : objeto_custo_receber).isNull())
        return;
    TEdit *campo = pagar ? edtObjetoPagar : edtObjetoReceber;
    TLabel *descricao = pagar ? lblObjetoPagar : lblObjetoReceber;
    TSpeedButton *busca = pagar ? b_ObjetoPagar : b_ObjetoReceber;
    // An aggregate without GROUP BY returns exactly one row, so no empty test is needed: an
    // unknown account comes back with 0 and 0. COUNT(DISTINCT) counts an object once even if it is
    // linked through the accounts of several companies.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 14960*/ NVL(MAX(C.POSSUI_CENTRO_CUSTO), 0) POSSUI_CENTRO_CUSTO,\n"
        "       COUNT(DISTINCT CO.CODIGO_OBJETO_CUSTO) OBJETOS, MIN(CO.CODIGO_OBJETO_CUSTO) OBJETO, MIN(O.DESCRICAO) DESCRICAO\n"
        "  FROM NOVRA_FIS.CONTA_CONTABIL C\n"
        "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\n"
        " WHERE C.CONTA = :CONTA\n"
        "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
    q->ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(m_empresa);
    q->Open();
    const int centro = q->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const int objetos = q->FieldByName(QStringLiteral("OBJETOS"))->AsInteger();
    // With exactly one object, MIN returns that object and there is nothing left to choose. With
    // centre 1 and three objects, the next branch opens the field and keeps its present text; with
    // centre 0, the last one empties and locks it.
    if (centro == 1 && objetos == 1) {
        campo->SetText(q->FieldByName(QStringLiteral("OBJETO"))->AsString());
        descricao->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        trava(campo, busca, true);
    } else if (centro != 0) {
        trava(campo, busca, false);
    } else {
        campo->SetText(QString());
        descricao->SetCaption(QString());
        trava(campo, busca, true);
    }
}

// Offers the active cost objects and, with a unified chart of accounts, narrows them to those
// linked to the typed account. Cancelling the search leaves the field as it was.
void TF_Fretes_CTRC_Titulo::PesquisaObjeto(bool pagar)
{
    TEdit *campo = pagar ? edtObjetoPagar : edtObjetoReceber;
    QString sql = QStringLiteral("SELECT /*PRG# 6758*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\" FROM NOVRA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");
    const QString conta = (pagar ? edtContaPagar : edtContaReceber)->Text().trimmed();
    if (plano_contas_unificado == 1 && !conta.isEmpty()) {
        // Brings the field in line with the account before the list opens, so the search starts
        // from the current state.
        verifica_conta_contabil(pagar ? QLatin1Char('P') : QLatin1Char('R'), conta);
        bool ok = false;
        // The conversion must take the whole text: "1234" sets ok, "12a" does not, and the list
        // then stays unrestricted.
        const qlonglong numero = conta.toLongLong(&ok);
        auto n = NovaConsulta(QStringLiteral("SELECT /*PRG# 6758*/ COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                                             "  JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL WHERE C.CONTA = :CONTA"));
        n->ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
        n->Open();
        // The account is a number: it goes into the text only as one.
        if (ok && n->Fields(0)->AsInteger() > 1)
            sql += QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
                                  " JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL WHERE C.CONTA = %1)")
                       .arg(numero);
    }
    // The restriction applies from two links upward. With three links the search shows the active
    // objects among them; with none or one it shows all active objects.
    const QVariant v = F_PesquisaGlobal2->Open(sql, 1, 2, 2, pgWordSearch);
    if (v.isNull())
        return;
    campo->SetText(v.toString());
    // Called by hand because the code was set by the search, so that its description is read.
    ObjetoExit(pagar);
}

// Searches all charge species without a filter, then lets EspecieExit show the description of the
// one chosen.
void TF_Fretes_CTRC_Titulo::PesquisaEspecie()
{
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG# 6758*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIN.ESPECIE_COBRANCA"), 1, 2, 2, pgWordSearch);
    if (v.isNull())
        return;
    edtEspecie->SetText(v.toString());
    EspecieExit();
}

// Lists accounts by the conditions ContaExit checks, active and of financial type, so one picked
// here does not raise those warnings. The same group types are offered for the payable and the
// receivable side.
void TF_Fretes_CTRC_Titulo::PesquisaConta(bool pagar)
{
    QString sql = QStringLiteral("SELECT /*PRG# 6758*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM NOVRA_GER.EMPENHO E\n"
                                 "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                 " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('R', 'I')");
    // Repeats the company and POSSUI_FILHOS conditions of ContaExit. Both %1 markers are filled by
    // the single arg call, and the cast to an integer keeps the company code free of decimals or
    // an exponent in the SQL text.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO"
                              " AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))"
                              " AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)")
                   .arg(qlonglong(m_empresa));
    // Added last, because the optional condition above still belongs to the WHERE clause.
    sql += QStringLiteral("\n ORDER BY E.CODIGO_EMPENHO");
    const QVariant v = F_PesquisaGlobal2->Open(sql, 2, 1, 2, pgWordSearch);
    if (v.isNull())
        return;
    (pagar ? edtContaPagar : edtContaReceber)->SetText(v.toString());
    // Runs the complete account check on the chosen code, which also updates the cost object when
    // the chart is unified.
    ContaExit(pagar);
}
