// The detail's header lookups: the issuer (a supplier, or a client for a customer's return) by
// code, CNPJ or search, the company, the currency, the rural property, the origin note of a
// complement and the requester. Every lookup writes into the workspace's note row.
#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

namespace {

using nota_entrada::editando;

using nota_entrada::campo;

// Columns the record may not carry (they come with the parts that use them) are skipped; a
// column already empty is left alone, so that looking at a note changes nothing.
void limpa(TDataSet *n, std::initializer_list<const char *> colunas)
{
    for (const char *c : colunas)
        if (TField *f = n->FindField(QString::fromLatin1(c)); f && !f->IsNull())
            f->Clear();
}

// Unlike limpa this writes without looking at the old value, so a null v empties the column and a
// value left by an earlier lookup is replaced. A column the record lacks is skipped here too.
void escreve(TDataSet *n, const char *c, const QVariant &v)
{
    if (TField *f = n->FindField(QString::fromLatin1(c)))
        f->SetValue(v);
}

// An empty text is no value: never compared as '' (PostgreSQL would match empty columns).
QVariant valorOuNulo(TField *f)
{
    // Spaces count for nothing in this test, but the value goes back untrimmed: "   " gives a
    // null, while " 12" comes back with its space. A parameter bound to null makes an SQL equality
    // match no row.
    if (f->IsNull() || f->AsString().trimmed().isEmpty())
        return QVariant();
    return f->Value();
}

void foca(QWidget *w)
{
    // A hidden or disabled control is skipped, so callers must not count on the focus having
    // moved.
    if (w->isVisible() && w->isEnabled())
        w->setFocus();
}

// Abort raises the silent exception, which is what makes [[noreturn]] hold: nothing after the call
// runs in the caller. Values already written to the note row stay there, since nothing here rolls
// them back.
[[noreturn]] void erro(const QString &texto)
{
    MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    Abort();
}

// True when the note names no origin note or its origin note (number and series, of the note's
// company) was issued by the given supplier or client, as the origin-note search lists them.
bool origemDoEmitente(TDataSet *n, bool fornecedor, const QVariant &emitente)
{
    // A note without an origin number has nothing to contradict the issuer, so it passes without a
    // query.
    if (campo(n, "NOTA_COMPLEMENTO")->IsNull())
        return true;
    // The two statements differ in the order of the NVL. For an origin note with supplier 10 and
    // client 20, supplier mode compares 10 with the issuer and client mode compares 20; when the
    // first code is null the other one stands in.
    auto q = NovaConsulta(fornecedor ? QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                                      " WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.NOTA_ENTRADA = :NOTA AND N.SERIE = :SERIE\n"
                                                      "   AND NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :EMITENTE")
                                     : QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                                      " WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.NOTA_ENTRADA = :NOTA AND N.SERIE = :SERIE\n"
                                                      "   AND NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) = :EMITENTE"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(n, "CODIGO_EMPRESA")->Value());
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(campo(n, "NOTA_COMPLEMENTO")->Value());
    q->ParamByName(QStringLiteral("SERIE"))->SetValue(valorOuNulo(campo(n, "SERIE_COMPLEMENTO")));
    q->ParamByName(QStringLiteral("EMITENTE"))->SetValue(emitente);
    q->Open();
    // COUNT(*) without a GROUP BY returns one row even when nothing matches, so the field can be
    // read without testing for an empty result.
    return q->Fields(0)->AsInteger() > 0;
}

}  // namespace

// Connects the header's edits and buttons to their handlers. Until it has run, leaving an edit
// looks nothing up and the search buttons do nothing through these handlers.
void TF_Nota_Entrada_Detalhe_Novo::montaEventosCabecalho()
{
    // The code and CNPJ edits share both handlers. DBEdit1Exit tells them apart by its sender, so
    // the sender has to be passed on.
    for (TDBEdit *e : {DBEdit1, DBEdtCNPJPessoa}) {
        e->OnEnter = [this](QObject *s) { DBEdit1Enter(s); };
        e->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    }
    edtCodTransparente->OnEnter = [this](QObject *s) { edtCodTransparenteEnter(s); };
    edtCNPJTransparente->OnEnter = [this](QObject *s) { edtCNPJTransparenteEnter(s); };
    for (TEdit *e : {edtCodTransparente, edtCNPJTransparente})
        e->OnExit = [this](QObject *s) { edtCodTransparenteExit(s); };
    b_fornecedor->OnClick = [this](QObject *s) { b_fornecedorClick(s); };
    b_empresa->OnClick = [this](QObject *s) { b_empresaClick(s); };
    DBEdit5->OnExit = [this](QObject *s) { DBEdit5Exit(s); };
    b_moeda->OnClick = [this](QObject *s) { b_moedaClick(s); };
    DBEdit31->OnExit = [this](QObject *s) { DBEdit31Exit(s); };
    b_propriedade->OnClick = [this](QObject *s) { b_propriedadeClick(s); };
    DBEdit32->OnExit = [this](QObject *s) { DBEdit32Exit(s); };
    b_nf_origem->OnClick = [this](QObject *s) { b_NF_OrigemClick(s); };
    b_solicitante->OnClick = [this](QObject *s) { b_solicitanteClick(s); };
    // The requester's edit is served by DBEdit11Exit, whose name does not match the control.
    DBEdtSolicitante->OnExit = [this](QObject *s) { DBEdit11Exit(s); };
    DBEdit_ChaveAcessoNFe->OnExit = [this](QObject *s) { DBEdit_ChaveAcessoNFeExit(s); };
    // F3 in an edit with a search button presses the button while it is enabled.
    const std::pair<TEdit *, TSpeedButton *> lupas[] = {
        {DBEdit5, b_empresa},         {DBEdit1, b_fornecedor},     {DBEdtCNPJPessoa, b_fornecedor}, {DBEdit28, b_categoria},
        {DBEdit31, b_moeda},          {DBEdit32, b_propriedade},   {dbNFOrigem, b_nf_origem},       {dbSerieOrigem, b_nf_origem},
        {DBEdtSolicitante, b_solicitante}, {DBEdtModeloDocumento, B_ModeloDocumento}};
    for (const auto &l : lupas)
        nota_entrada::lupaNoF3(l.first, l.second);
}

bool TF_Nota_Entrada_Detalhe_Novo::modoFornecedor() const
{
    // The mode is not stored anywhere: it is read from the column DBEdit1 is bound to. Rebinding
    // that edit switches the lookups, searches and property checks between supplier and client,
    // and any column other than codigo_fornecedor counts as client mode.
    return DBEdit1->DataLink.FieldName().compare(QLatin1String("codigo_fornecedor"), Qt::CaseInsensitive) == 0;
}

// ---- issuer edits and their hints ----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(QObject *)
{
    // Keeps the supplier code as it was on entry, also when the CNPJ edit is the one entered;
    // despite its name the member holds no CNPJ. CarregaFornecedor compares against it to skip a
    // lookup for an unchanged supplier.
    vCGCFornecedorold = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString();
    AlternaCamposTransparentes();
}

// Shows the two hint edits while the issuer is blank and unfocused, then refreshes the rural
// property panel. That refresh runs a query, and in edit mode it may clear the property columns,
// so this is more than a repaint.
void TF_Nota_Entrada_Detalhe_Novo::AlternaCamposTransparentes()
{
    TDataSet *n = MainTable;
    if (n && n->Active()) {
        TField *codigo = DBEdit1->Field();
        TField *cnpj = DBEdtCNPJPessoa->Field();
        // An edit without a bound field counts as empty. Both code and CNPJ must be blank, so a
        // note with just a CNPJ shows no hints.
        const bool vazios = (!codigo || codigo->AsString().trimmed().isEmpty()) && (!cnpj || cnpj->AsString().trimmed().isEmpty());
        const bool dicas = vazios && !DBEdit1->hasFocus() && !DBEdtCNPJPessoa->hasFocus();
        for (TEdit *d : {edtCodTransparente, edtCNPJTransparente}) {
            d->setVisible(dicas);
            if (dicas)
                d->raise();
        }
    }
    // Called outside the test above because VerificaPropriedadeRural makes its own check for an
    // open table.
    VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(QObject *)
{
    // Both hints go at once, even though one was entered, because the issuer is about to be typed.
    // The focus then passes to the bound code edit, which is the one that writes to the row.
    edtCodTransparente->hide();
    edtCNPJTransparente->hide();
    foca(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(QObject *)
{
    // Same as for the code hint, but the focus goes to the CNPJ edit, so that leaving it later
    // searches by CNPJ.
    edtCodTransparente->hide();
    edtCNPJTransparente->hide();
    foca(DBEdtCNPJPessoa);
}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(QObject *) { AlternaCamposTransparentes(); }

// Central step of the issuer: clears the counterpart of an emptied edit, runs the lookup of the
// current mode, then adjusts the state and the suggested carrier. The supplier search and the
// origin note search also call it directly, passing DBEdit1, to complete a code they have just
// written.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(QObject *sender)
{
    TDataSet *n = MainTable;
    // Outside insert or edit the row must not change, so the remembered code and the hints are
    // refreshed and no lookup runs.
    if (!editando(n)) {
        vCGCFornecedorold = campo(n, "CODIGO_FORNECEDOR")->AsString();
        codigo_fornecedor_pesquisa_lupa = 0;
        AlternaCamposTransparentes();
        return;
    }
    // The sender decides which value is searched for. Anything other than the CNPJ edit or its
    // hint is treated as the code edit.
    const bool peloCnpj = sender == DBEdtCNPJPessoa || sender == edtCNPJTransparente;
    TDBEdit *deixado = peloCnpj ? DBEdtCNPJPessoa : DBEdit1;
    TDBEdit *outro = peloCnpj ? DBEdit1 : DBEdtCNPJPessoa;
    // Leaving an empty code clears the CNPJ, and the reverse.
    if (deixado->Field() && deixado->Field()->AsString().trimmed().isEmpty() && outro->Field() && !outro->Field()->IsNull())
        outro->Field()->Clear();
    // CarregaFornecedor and CarregaCliente take no argument and read ctrl to choose between code
    // and CNPJ, so it must be set before either is called.
    ctrl = deixado;
    // A lookup that stops with its message still leaves the issuer edits as they now are.
    auto fim = [this, n] {
        vCGCFornecedorold = campo(n, "CODIGO_FORNECEDOR")->AsString();
        AlternaCamposTransparentes();
    };
    // The catch also covers the silent exception that erro raises for an inactive issuer. It is
    // thrown again so that whatever started the exit is stopped as well.
    try {
        if (modoFornecedor())
            CarregaFornecedor();
        else
            CarregaCliente();
    } catch (...) {
        fim();
        throw;
    }
    // Has to follow the lookup, which writes the state of the issuer's own record. A supplier
    // registered in SP with a property in MG ends with MG on the note. If the lookup found that
    // the issuer has no property, the column is already null and this is skipped.
    if (!campo(n, "ID_PROPRIEDADE_RURAL")->IsNull()) {
        QVariant uf, descricao;
        if (lePropriedadeRural(campo(n, "ID_PROPRIEDADE_RURAL")->Value(), uf, descricao))
            campo(n, "UF_CLIENTE_FORNECEDOR")->SetValue(uf);
    }
    // A null code reads as 0, so "no issuer" can be compared like any other code.
    const double cliente = campo(n, "CODIGO_CLIENTE")->AsFloat();
    const double fornecedor = campo(n, "CODIGO_FORNECEDOR")->AsFloat();
    // The carrier is suggested when the issuer differs from the last one seen, so leaving the edit
    // again with the same issuer does not replace a carrier chosen by hand.
    if (cliente != v_codigo_cliente_old || fornecedor != v_codigo_fornecedor_old) {
        SugereTransportadoraEmitente();
        // Stored after the suggestion has finished: if that query fails, the next exit sees the
        // issuer as still changed and tries again.
        v_codigo_cliente_old = cliente;
        v_codigo_fornecedor_old = fornecedor;
    }
    fim();
}

// ---- supplier ------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::CarregaFornecedor()
{
    // Searches by code or by CNPJ as ctrl says, rewrites the issuer columns from the row found,
    // then sets the property panel and the masks that depend on the issuer's country and type. It
    // expects the row to be in edit mode, which DBEdit1Exit has checked.
    TDataSet *n = MainTable;
    TField *codigo = campo(n, "CODIGO_FORNECEDOR");
    // Typing a CNPJ over a supplier already chosen looks nothing up.
    if (codigo->AsString() == vCGCFornecedorold && codigo->AsFloat() != 0)
        return;
    // The contract and title columns belong to the previous issuer and are dropped with the client
    // columns. The supplier's code and CNPJ are kept for now, as the query below still reads them.
    limpa(n, {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR",
              "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR\n"
                                         " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR CGC = :CGC_FORNECEDOR ORDER BY CODIGO_FORNECEDOR"));
    const bool peloCnpj = ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
    // Just one side of the OR is given a real value. By CNPJ the code is bound as 0 and the CNPJ
    // as typed; by code, say 120, the CNPJ is null and matches nothing. An empty edit becomes null
    // and finds no row.
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(peloCnpj ? QVariant(0) : valorOuNulo(codigo));
    q->ParamByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(peloCnpj ? valorOuNulo(campo(n, "CGC_FORNECEDOR")) : QVariant());
    q->Open();
    // Must come after the query has its parameters, since it erases the very code and CNPJ being
    // searched for. From here on a search without a result, or an inactive supplier, leaves the
    // note without an issuer.
    limpa(n, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR",
              "CGC_FORNECEDOR"});
    // The property panel is not updated on this path; DBEdit1Exit does it afterwards through
    // AlternaCamposTransparentes.
    if (q->IsEmpty())
        return;
    if (q->RecordCount() == 1) {
        // Tested before the first write, so the columns cleared above stay empty when the supplier
        // is refused.
        if (EntidadeAtiva(q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) == 0)
            erro(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        codigo->SetValue(q->Fields(0)->Value());
        escreve(n, "CODIGO_CLIENTE_FORNECEDOR", q->Fields(0)->Value());
        escreve(n, "RAZAO_SOCIAL_FORNECEDOR", q->Fields(1)->Value());
        escreve(n, "NOME_CLIENTE_FORNECEDOR", q->Fields(1)->Value());
        escreve(n, "UF_CLIENTE_FORNECEDOR", q->Fields(3)->Value());
        escreve(n, "CGC_FORNECEDOR", q->Fields(2)->Value());
    } else {
        // Suppliers sharing the CNPJ: the clerk picks one; no pick keeps the CNPJ only.
        const QString cnpj = q->Fields(2)->AsString();
        QVariant escolhido, uf, nome;
        EscolheFornecedorPorCNPJ(cnpj, escolhido, uf, nome);
        codigo->SetValue(escolhido);
        escreve(n, "CODIGO_CLIENTE_FORNECEDOR", escolhido);
        escreve(n, "RAZAO_SOCIAL_FORNECEDOR", nome);
        escreve(n, "NOME_CLIENTE_FORNECEDOR", nome);
        escreve(n, "UF_CLIENTE_FORNECEDOR", uf);
        escreve(n, "CGC_FORNECEDOR", cnpj);
    }

    // MAX with the GROUP BY reduces a supplier with several properties to one row, so the panel
    // test reads one field. When the clerk picked nobody the code is null, no row comes back, and
    // the tests below treat the issuer as neither Brazilian nor foreign and without property.
    auto d = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ P.CODIGO_PAIS, E.TIPO_ENTIDADE, MAX(PR.ID_PROPRIEDADE_RURAL) PROPRIEDADE_RURAL\n"
                                         "  FROM NOVRA_MAT.FORNECEDOR F\n"
                                         "  LEFT JOIN NOVRA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                         "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                         "  LEFT JOIN NOVRA_FIS.PAIS P ON P.CODIGO_PAIS = E.CODIGO_PAIS\n"
                                         " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                         " GROUP BY P.CODIGO_PAIS, E.TIPO_ENTIDADE"));
    d->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(codigo->Value());
    d->Open();
    ExibePropriedadeRural(!d->IsEmpty() && !d->FieldByName(QStringLiteral("PROPRIEDADE_RURAL"))->IsNull());
    const bool brasil = !d->IsEmpty() && d->FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger() == 55;
    // In this mask L takes a letter, 0 a digit and A either, so both "ABC 1234" and "ABC 1D23"
    // fit. For other countries the mask is emptied, because a foreign plate may have any shape.
    if (TField *placa = n->FindField(QStringLiteral("PLACA_VEICULO")))
        placa->EditMask = brasil ? QStringLiteral("LLL 0A00") : QString();
    // A foreign issuer's note keeps its number as it came.
    TField *numero = campo(n, "NOTA_ENTRADA");
    const bool exterior = !d->IsEmpty() && d->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("E");
    QString mascara;
    // The mask comes from the parameter query of the main note form, which may not exist, be open
    // or hold a row. In those cases the mask stays empty and the number is free text.
    if (!exterior && F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_NotaEntradaParametro->Active()
        && !F_Nota_Entrada_Novo->Q_NotaEntradaParametro->IsEmpty())
        mascara = F_Nota_Entrada_Novo->Q_NotaEntradaParametro->FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString();
    // Both properties are assigned on each full lookup, also with an empty text, so the mask of
    // the previous supplier does not remain for a foreign one.
    numero->DisplayFormat = mascara;
    numero->EditMask = mascara;
}

// Lists the suppliers that share the CNPJ and returns the picked code through the parameters. Name
// and state are read again by that code, as the search gives back a single column. All three are
// null when nothing is picked.
void TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCNPJ(const QString &cnpj, QVariant &codigo, QVariant &uf, QVariant &nome)
{
    codigo = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
                                            "F.ENDERECO \"Endereço\", F.UF \"UF\"\n"
                                            "  FROM NOVRA_MAT.FORNECEDOR F WHERE F.CGC = :CGC"),
                             {{QStringLiteral("CGC"), cnpj}}, 1, 2, 3, pgWordSearch);
    uf = QVariant();
    nome = QVariant();
    if (codigo.isNull())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ RAZAO_SOCIAL, UF FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :C"));
    q->ParamByName(QStringLiteral("C"))->SetValue(codigo);
    q->Open();
    if (q->IsEmpty())
        return;
    nome = q->Fields(0)->Value();
    uf = q->Fields(1)->Value();
}

// ---- client --------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::CarregaCliente()
{
    // The show binds the client columns without looking them up.
    if (!V_Carrega_CPF_CNPJ)
        return;
    TDataSet *n = MainTable;
    // The client's own code and CNPJ are left out of this list because the query below still needs
    // them.
    limpa(n, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"});
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, ID_ENTIDADE FROM NOVRA_FIN.CLIENTE\n"
                                         " WHERE CODIGO_CLIENTE = :codigo_cliente OR CGC = :CGC_CLIENTE ORDER BY CODIGO_CLIENTE"));
    const bool peloCnpj = ctrl == DBEdtCNPJPessoa || ctrl == edtCNPJTransparente;
    // Same binding as for the supplier: the side not being searched gets 0 or null, so a CNPJ left
    // from another client cannot bring in a second match.
    q->ParamByName(QStringLiteral("codigo_cliente"))->SetValue(peloCnpj ? QVariant(0) : valorOuNulo(campo(n, "CODIGO_CLIENTE")));
    q->ParamByName(QStringLiteral("CGC_CLIENTE"))->SetValue(peloCnpj ? valorOuNulo(campo(n, "CGC_CLIENTE")) : QVariant());
    q->Open();
    // When several clients share the CNPJ the first row is taken without asking. With codes 15 and
    // 40, the ORDER BY makes it 15, so the order is part of the result.
    if (!q->IsEmpty()) {
        if (EntidadeAtiva(q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) == 0)
            erro(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        campo(n, "CODIGO_CLIENTE")->SetValue(q->Fields(0)->Value());
        escreve(n, "CODIGO_CLIENTE_FORNECEDOR", q->Fields(0)->Value());
        escreve(n, "RAZAO_SOCIAL_CLIENTE", q->Fields(1)->Value());
        escreve(n, "NOME_CLIENTE_FORNECEDOR", q->Fields(1)->Value());
        escreve(n, "UF_CLIENTE_FORNECEDOR", q->Fields(2)->Value());
        campo(n, "CGC_CLIENTE")->SetAsString(q->Fields(3)->AsString());
    } else {
        // A failed search also removes the typed code and CNPJ, so the note does not keep a client
        // that was not found.
        limpa(n, {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR",
                  "CGC_CLIENTE"});
    }
    // Runs after the client code has its final value, because the query reads it from the row.
    VerificaPropriedadeCliente();
}

// ---- rural property ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRural()
{
    // The hints can be refreshed while no note is open, and the queries below read the issuer from
    // the current row.
    if (!MainTable || !MainTable->Active())
        return;
    if (modoFornecedor())
        VerificaPropriedadeFornecedor();
    else
        VerificaPropriedadeCliente();
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeFornecedor()
{
    // An aggregate returns one row even without a match, so the answer is whether the MAX is null;
    // testing for an empty result would show the panel for suppliers without a property.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6753*/ MAX(PR.ID_PROPRIEDADE_RURAL) FROM NOVRA_MAT.FORNECEDOR F\n"
                                         "  JOIN NOVRA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                         " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q->Open();
    ExibePropriedadeRural(!q->Fields(0)->IsNull());
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeCliente()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6753*/ p.* FROM NOVRA_VEN.V_PROPRIEDADE_RURAL p\n"
                                         "  JOIN NOVRA_FIN.CLIENTE c ON p.id_entidade = c.id_entidade\n"
                                         " WHERE c.codigo_cliente = :codigo_cliente"));
    q->ParamByName(QStringLiteral("codigo_cliente"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    q->Open();
    // This query has no aggregate, so here an empty result does mean that the client has no
    // property.
    ExibePropriedadeRural(!q->IsEmpty());
}

// Hiding the panel during an edit also clears the property, otherwise the one chosen for an
// earlier issuer would be posted unseen. While browsing, the controls change but the row does not.
void TF_Nota_Entrada_Detalhe_Novo::ExibePropriedadeRural(bool exibe)
{
    TDataSet *n = MainTable;
    if (!exibe && editando(n))
        limpa(n, {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
    pnPropriedadeRural->setVisible(exibe);
    DBEdit32->setEnabled(exibe);
    DBEdit32->SetReadOnly(!exibe);
    b_propriedade->setEnabled(exibe);
}

// Returns false and leaves both outputs untouched when the property does not exist. The outer
// joins keep a property whose CEP has no city: the result is then true, with a description and a
// null state.
bool TF_Nota_Entrada_Detalhe_Novo::lePropriedadeRural(const QVariant &id, QVariant &uf, QVariant &descricao)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6753*/ CI.UF, P.DESCRICAO FROM NOVRA_VEN.V_PROPRIEDADE_RURAL P\n"
                                         "  LEFT JOIN NOVRA_FIN.CEP C ON C.CEP = P.CEP\n"
                                         "  LEFT JOIN NOVRA_FIN.CIDADE CI ON C.CODIGO_CIDADE = CI.ID_CIDADE\n"
                                         " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"));
    q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetValue(id);
    q->Open();
    if (q->IsEmpty())
        return false;
    uf = q->Fields(0)->Value();
    descricao = q->Fields(1)->Value();
    return true;
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(QObject *)
{
    foca(DBEdit32);
    TDataSet *n = MainTable;
    const bool fornecedor = modoFornecedor();
    // The list is limited to the properties of the note's issuer, joined through ID_ENTIDADE. The
    // mode picks the table and must agree with the column bound as EMITENTE, since the same number
    // may be both a supplier and a client.
    const QString sql = QStringLiteral("SELECT /*PRG #6753*/ P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO_PRODUTOR \"Inscrição\", "
                                       "P.DESCRICAO \"Nome\", P.ENDERECO \"Endereço\"\n"
                                       "  FROM NOVRA_VEN.V_PROPRIEDADE_RURAL P\n")
                        + (fornecedor ? QStringLiteral("  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = P.ID_ENTIDADE WHERE F.CODIGO_FORNECEDOR = :EMITENTE")
                                      : QStringLiteral("  JOIN NOVRA_FIN.CLIENTE C ON C.ID_ENTIDADE = P.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :EMITENTE"));
    const QVariant v = PesquisaGlobal5(sql, {{QStringLiteral("EMITENTE"), campo(n, fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->Value()}}, 1, 3,
                                       3, pgWordSearch);
    // The search can be opened while browsing, but a pick is written to the row in edit mode
    // alone.
    if (v.isNull() || !editando(n))
        return;
    campo(n, "ID_PROPRIEDADE_RURAL")->SetValue(v);
    // Setting the field from code does not leave the edit, so its exit handler is called by hand
    // to fill in the description and the state.
    DBEdit32Exit(DBEdit32);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    TField *id = campo(n, "ID_PROPRIEDADE_RURAL");
    // Without this the description of the removed property would stay on the screen beside an
    // empty code.
    if (id->IsNull()) {
        limpa(n, {"DESC_PROPRIEDADE_RURAL"});
        return;
    }
    QVariant uf, descricao;
    if (!lePropriedadeRural(id->Value(), uf, descricao))
        return;
    // The state of the property replaces the issuer's, the same rule DBEdit1Exit applies after an
    // issuer lookup.
    campo(n, "UF_CLIENTE_FORNECEDOR")->SetValue(uf);
    campo(n, "DESC_PROPRIEDADE_RURAL")->SetValue(descricao);
}

// ---- issuer search -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(QObject *)
{
    // A locked or hidden issuer edit blocks the search too, so the button is no way around the
    // lock.
    if (!DBEdit1->isEnabled() || !DBEdit1->isVisibleTo(this))
        return;
    foca(DBEdit1);
    // Makes CarregaFornecedor see a change even when the same supplier is picked again: "120"
    // against "0" differs, so its data is reloaded. It has to follow the focus change, because
    // DBEdit1Enter overwrites this member with the current code.
    vCGCFornecedorold = QStringLiteral("0");
    TDataSet *n = MainTable;
    const bool fornecedor = modoFornecedor();
    const QString sql = fornecedor ? QStringLiteral("SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\", "
                                                    "F.NOME_FANTASIA \"Fantasia\"\n"
                                                    "  FROM NOVRA_MAT.FORNECEDOR F\n"
                                                    " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)")
                                   : QStringLiteral("SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\", "
                                                    "C.NOME_FANTAZIA \"Fantasia\"\n"
                                                    "  FROM NOVRA_FIN.CLIENTE C\n"
                                                    " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE)");
    // The 2 names the column whose value comes back, counted from 1: here the code, which stands
    // second. Reordering the select means changing this number as well.
    const QVariant escolhido = PesquisaGlobal5(sql, {}, 2, 1, 3, pgWordSearch, QStringLiteral("Razão Social"));
    if (escolhido.isNull() || !editando(n))
        return;
    codigo_fornecedor_pesquisa_lupa = escolhido.toDouble();
    const QString tabela = fornecedor ? QStringLiteral("novra_mat.fornecedor") : QStringLiteral("novra_fin.cliente");
    const QString chave = fornecedor ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE");
    // Reads the key back from the table by the key itself. If that gives null, DBEdit1's field
    // receives null and the origin note check below is skipped.
    const QVariant confirmado = BuscaValor(tabela, chave, chave, QString(), escolhido);
    campo(n, fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->SetValue(escolhido);
    escreve(n, "ID_ENTIDADE", BuscaValor(tabela, QStringLiteral("ID_ENTIDADE"), chave, QString(), escolhido));
    if (TField *f = DBEdit1->Field())
        f->SetValue(confirmado);
    // A complement's origin note must be one of the chosen issuer's own notes of the company.
    if (!confirmado.isNull() && !origemDoEmitente(n, fornecedor, confirmado)) {
        MessageBox(QStringLiteral("A Nota Fiscal de origem informada não pertence a esse fornecedor!"), QStringLiteral("Atenção"),
                   MB_OK | MB_ICONWARNING);
        // The issuer stays and the origin note goes, since the warning does not abort. Number and
        // series are cleared together because they identify the note as a pair.
        limpa(n, {"NOTA_COMPLEMENTO", "SERIE_COMPLEMENTO"});
    }
    // Passing DBEdit1 makes this a search by code. It fills the name, CNPJ and state that the
    // search did not return and tests whether the issuer is active.
    DBEdit1Exit(DBEdit1);
}


// ---- carrier of a CT-e ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::SugereTransportadoraEmitente()
{
    TDataSet *n = MainTable;
    // The suggestion applies to document model 57, the CT-e, where the issuer is itself the
    // carrier, and while the transport tab is shown. The model is trimmed because the column may
    // carry padding.
    if (!editando(n) || !tbsTransporte->TabVisible() || campo(n, "CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() != QLatin1String("57"))
        return;
    // Supplier and client are both tried, and a null code adds no rows to its half of the union.
    // If the entity has carriers 7 and 12, MIN settles on 7.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ MIN(T.SEQUENCIAL_TRANSPORTADORA) FROM NOVRA_VEN.TRANSPORTADORA T\n"
                                         " WHERE T.ID_ENTIDADE IN (SELECT F.ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
                                         "                          UNION ALL\n"
                                         "                         SELECT C.ID_ENTIDADE FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE)"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(campo(n, "CODIGO_FORNECEDOR")->Value());
    q->ParamByName(QStringLiteral("CLIENTE"))->SetValue(campo(n, "CODIGO_CLIENTE")->Value());
    q->Open();
    // MIN yields one row holding null when the issuer is not a carrier; the carrier already on the
    // note is then kept.
    if (!q->Fields(0)->IsNull())
        campo(n, "SEQUENCIAL_TRANSPORTADORA")->SetValue(q->Fields(0)->Value());
}

// ---- company, currency ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(QObject *)
{
    foca(DBEdit5);
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ empresa.codigo_empresa \"Código Empresa\", empresa.razao_social \"Razão Social\"\n"
                                                     "  FROM novra_fis.empresa empresa\n"
                                                     " where novra.permissao_empresa(empresa.codigo_empresa) = 1 "),
                                      1, false);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_EMPRESA")->SetValue(v);
    // The exit handler is called directly to load the company's name, state and country and to
    // check the access key again.
    DBEdit5Exit(DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    // The permission is tested here as well as in the search list, because a code can be typed
    // without opening the list. The inner join to PAIS means a company without a valid country is
    // not found either.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM NOVRA_FIS.EMPRESA E, NOVRA_FIS.PAIS P\n"
                                         " WHERE E.ID_PAIS = P.ID_PAIS AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                         "   AND NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(n, "CODIGO_EMPRESA")->Value());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Empresa não permitida ou não cadastrada!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // Empty, unknown and forbidden codes all end here. The code is cleared and the focus
        // returned before Abort, as nothing after it runs; the exception also stops an action that
        // caused the exit.
        campo(n, "CODIGO_EMPRESA")->Clear();
        foca(DBEdit5);
        Abort();
    }
    escreve(n, "RAZAO_SOCIAL_EMPRESA", q->Fields(0)->Value());
    escreve(n, "UF_EMPRESA", q->Fields(1)->Value());
    escreve(n, "CODIGO_PAIS", q->Fields(2)->Value());
    // The key is checked again for the new company.
    ExibePainelChaveAcesso();
    if (!campo(n, "CHAVE_ACESSO_NFE")->AsString().trimmed().isEmpty()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(DBEdit_ChaveAcessoNFe);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(QObject *)
{
    foca(DBEdit31);
    // Here the code is the second column, hence the 2; in the company search it is the first.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ I.DESCRICAO \"Descrição\", I.CODIGO_INDICE \"Código\" FROM NOVRA_FIN.INDICE I"), 2,
                                      false);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_INDICE")->SetValue(v);
    DBEdit31Exit(DBEdit31);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(QObject *)
{
    TDataSet *n = MainTable;
    if (!editando(n))
        return;
    // The description is overwritten with whatever the lookup returns, so the text of the previous
    // currency does not survive a change of code.
    escreve(n, "DESCRICAO_INDICE",
            BuscaValor(QStringLiteral("novra_fin.indice"), QStringLiteral("descricao"), QStringLiteral("codigo_indice"), QString(),
                       campo(n, "CODIGO_INDICE")->Value()));
}

// ---- origin note of a complement -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(QObject *)
{
    foca(dbNFOrigem);
    TDataSet *n = MainTable;
    const bool fornecedor = modoFornecedor();
    QString sql;
    // The bindings are kept in a map because the same statement runs twice: once in the search
    // window and once to read the chosen row.
    QVariantMap binds{{QStringLiteral("CODIGO_EMPRESA"), campo(n, "CODIGO_EMPRESA")->Value()}};
    if (fornecedor) {
        sql = QStringLiteral("SELECT /*PRG #1754*/ n.nota_entrada \"N° NF\", n.serie \"Série\", NVL(n.codigo_fornecedor, n.codigo_cliente) \"Fornecedor\",\n"
                             "       NVL(f.razao_social, cl.razao_social) \"Razão Social\", n.sequencial_nota_entrada \"Chave NF\", NVL(f.cgc, cl.cgc) \"CGC\"\n"
                             "  FROM NOVRA_MAT.NOTA_ENTRADA n\n"
                             "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA ca ON ca.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
                             "  LEFT JOIN NOVRA_MAT.FORNECEDOR f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                             "  LEFT JOIN NOVRA_FIN.CLIENTE cl ON cl.codigo_cliente = n.codigo_cliente\n"
                             " WHERE n.codigo_empresa = :CODIGO_EMPRESA");
        // With no supplier on the note yet, the list offers all the company's notes and the pick
        // supplies the issuer. The bind is added together with the text that names it, so
        // statement and parameters stay in step.
        if (!campo(n, "CODIGO_FORNECEDOR")->IsNull()) {
            sql += QStringLiteral("\n   AND NVL(f.CODIGO_FORNECEDOR, cl.CODIGO_CLIENTE) = :EMITENTE");
            binds.insert(QStringLiteral("EMITENTE"), campo(n, "CODIGO_FORNECEDOR")->Value());
        }
    } else {
        // Mirror of the supplier statement with the NVL order turned round. The first three
        // columns must remain number, series and issuer in both, as they are read by position
        // further down.
        sql = QStringLiteral("SELECT /*PRG #1754*/ n.nota_entrada \"N° NF\", n.serie \"Série\", nvl(n.codigo_cliente, n.codigo_fornecedor) \"Cliente\",\n"
                             "       nvl(cli.razao_social, f.razao_social) \"Razão Social\", n.sequencial_nota_entrada \"Chave NF\"\n"
                             "  FROM NOVRA_MAT.NOTA_ENTRADA n\n"
                             "  JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA ca ON ca.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
                             "  LEFT JOIN NOVRA_MAT.FORNECEDOR f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                             "  LEFT JOIN NOVRA_FIN.CLIENTE cli ON cli.codigo_cliente = n.codigo_cliente\n"
                             " WHERE n.codigo_empresa = :CODIGO_EMPRESA");
        if (!campo(n, "CODIGO_CLIENTE")->IsNull()) {
            sql += QStringLiteral("\n   AND nvl(cli.CODIGO_CLIENTE, f.CODIGO_FORNECEDOR) = :EMITENTE");
            binds.insert(QStringLiteral("EMITENTE"), campo(n, "CODIGO_CLIENTE")->Value());
        }
    }
    // Column 5 is the note's unique key. Number and series would not be enough, since two
    // suppliers can both have a note 100 of series 1.
    const QVariant chave = PesquisaGlobal5(sql, binds, 5, 1, 3, pgWordSearch);
    if (chave.isNull() || !editando(n))
        return;
    // The chosen key travels bound.
    auto q = NovaConsulta(sql + QStringLiteral("\n   and n.sequencial_nota_entrada = :CHAVE"));
    // The extended statement still contains the original parameters, so they are bound again
    // before the key.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    q->Open();
    if (q->IsEmpty())
        return;
    campo(n, "NOTA_COMPLEMENTO")->SetValue(q->Fields(0)->Value());
    campo(n, "SERIE_COMPLEMENTO")->SetValue(q->Fields(1)->Value());
    if (fornecedor) {
        campo(n, "CODIGO_FORNECEDOR")->SetValue(q->Fields(2)->Value());
    } else {
        // The third column cannot be used here because it falls back to the supplier code. For a
        // note with supplier 30 and no client it holds 30; this query finds no row and a null is
        // written, not a supplier's number in the client column.
        auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.CODIGO_CLIENTE FROM NOVRA_MAT.NOTA_ENTRADA N, NOVRA_FIN.CLIENTE C\n"
                                             " WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE"));
        c->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        c->Open();
        campo(n, "CODIGO_CLIENTE")->SetValue(c->IsEmpty() ? QVariant() : c->Fields(0)->Value());
    }
    // Completes the issuer just written from the origin note, as a search by code. If the code
    // ended up null, the exit clears the CNPJ too.
    DBEdit1Exit(DBEdit1);
}

// ---- requester -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(QObject *)
{
    foca(DBEdtSolicitante);
    // The statement holds :WordSearch, the text typed by the user, and so the last argument is
    // true; the company and currency searches have no such parameter and pass false.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ f.nome \"Nome\", f.codigo_funcionario \"Código\" FROM novra_rh.funcionario f\n"
                                                     " WHERE EXISTS (SELECT 1 FROM novra_ven.v_entidade e WHERE e.id_entidade = f.id_entidade)\n"
                                                     "   and f.nome like :WordSearch"),
                                      2, true);
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_FUNCIONARIO")->SetValue(v);
    DBEdit11Exit(DBEdtSolicitante);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(QObject *)
{
    TDataSet *n = MainTable;
    // Unlike the other exits this one needs just an open table, so the warning about an inactive
    // requester also appears while browsing.
    if (!n || !n->Active())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ nome, id_entidade FROM novra_rh.funcionario WHERE codigo_funcionario = :codigo_funcionario"));
    q->ParamByName(QStringLiteral("codigo_funcionario"))->SetValue(campo(n, "CODIGO_FUNCIONARIO")->Value());
    q->Open();
    const QVariant nome = q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
    // An unknown or empty code gives a null name, which is written too, so the name of the
    // previous requester disappears.
    if (editando(n))
        escreve(n, "NOME", nome);
    // The name is tested first so that the entity is not read from an empty result.
    if (!nome.isNull() && EntidadeAtiva(q->Fields(1)->AsFloat()) == 0)
        erro(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}
