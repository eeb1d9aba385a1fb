// Exit rules of the identity fields of the payable title editor: the number, the species and the
// supplier.
#include "finance/U_Titulo_Pagar_Detalhe.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

namespace {

// A null or closed dataset counts as not editing. The field exits test this first, so tabbing
// through a title that is only being viewed neither writes to it nor raises a message.
bool editando(TDataSet *ds)
{
    return ds && ds->Active() && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit);
}

}  // namespace

// Works one character at a time and swaps one for one, so the text keeps its length. For example
// "Nº 12/Ã" becomes "N. 12/A". The comparison is case-sensitive, which is why capitals and small
// letters have separate groups.
QString TF_Titulo_Pagar_Detalhe::LimpaNumero(const QString &texto)
{
    // Characters the banks' files do not take; ç, Ç and Ñ are kept.
    static const std::pair<const char *, char> trocas[] = {
        {"$@^`~ª´º", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
        {"àáâãä", 'a'},   {"èéêë", 'e'},  {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'},
    };
    QString limpo = texto;
    // The loop variable is a reference, so each replacement lands directly in the copy that is
    // returned.
    for (QChar &c : limpo)
        for (const auto &[de, para] : trocas)
            if (QString::fromUtf8(de).contains(c)) {
                c = QLatin1Char(para);
                // Leaves only the search through the groups; the outer loop goes on with the next
                // character.
                break;
            }
    return limpo;
}

void TF_Titulo_Pagar_Detalhe::NumeroExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The field is written back only when the cleaning changed something, so leaving an already
    // clean number does not touch the row.
    TField *f = ds->FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString limpo = LimpaNumero(f->AsString());
    if (limpo != f->AsString())
        f->SetAsString(limpo);
}

// Accepts the species only when it exists and the user is linked to it. A blank code skips the
// query and ends in the same refusal, so during an edit the field cannot be left empty without the
// message.
void TF_Titulo_Pagar_Detalhe::EspecieExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    TField *codigo = ds->FieldByName(QStringLiteral("CODIGO_ESPECIE"));
    // Stays invalid when the code is blank or the query returns no row; that single state decides
    // the refusal below.
    QVariant descricao;
    if (!codigo->AsString().trimmed().isEmpty()) {
        auto q = NovaConsulta(QStringList{
            QStringLiteral("SELECT /*PRG #4044*/ E.DESCRICAO FROM NOVRA_FIN.ESPECIE_TITULO E"),
            QStringLiteral(" WHERE E.CODIGO_ESPECIE = :CODIGO AND EXISTS (SELECT 1 FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO U"),
            QStringLiteral("  WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(:USUARIO)))")});
        q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo->AsString().trimmed());
        // The bind is trimmed and put in upper case by the statement, but the column is compared
        // as stored, so only user names stored in upper case match.
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        q->Open();
        if (!q->IsEmpty())
            descricao = q->Fields(0)->Value();
    }
    if (!descricao.isValid()) {
        MessageBox(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        // The control, the code and the description are all emptied before Abort, so no
        // description of an earlier species stays beside a refused code. Abort also keeps the line
        // that writes the description from running.
        DBEdit15->clear();
        codigo->Clear();
        ds->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->Clear();
        Abort();
    }
    ds->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->SetValue(descricao);
}

// Copies the supplier's name, tax number and person type into the title, then applies two
// refusals: first the inactive entity, then the blocked supplier. The copies come first, so they
// are already in the row when a refusal aborts.
void TF_Titulo_Pagar_Detalhe::FornecedorExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || ds->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->IsNull())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ RAZAO_SOCIAL, CGC, NOVRA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO_ATUAL, "
                                         "TIPO_PESSOA, ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(ds->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q->Open();
    // A code that does not exist, or whose SITUACAO is not 'A', only loses its name: there is no
    // message and no Abort, and the checks below are skipped.
    if (q->IsEmpty()) {
        ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->Clear();
        return;
    }
    ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    ds->FieldByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("CGC"))->Value());
    ds->FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
    TField *entidade = q->FieldByName(QStringLiteral("ID_ENTIDADE"));
    // A supplier without an entity passes this check; the null test must come first because the
    // lookup needs an entity number.
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0) {
        MessageBox(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // This status comes from the database function, not from the SITUACAO column filtered in the
    // query, so a supplier with SITUACAO 'A' can still be refused here as 'B'.
    if (q->FieldByName(QStringLiteral("SITUACAO_ATUAL"))->AsString() == QLatin1String("B")) {
        MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"), QStringLiteral("Fornecedor bloqueado"),
                   MB_OK | MB_ICONWARNING);
        DBEdit2->setFocus();
        Abort();
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups of the code fields and the exits of company, local, bank, contract, favoured party, due
// dates and origin.

namespace {

QVariant valor(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c))->Value(); }

// The global search over a statement of the editor; its binds are set before the text opens.
QVariant pesquisaA(const QString &sql, const QVariantMap &binds, int resultado, int padrao, int operador)
{
    // The resultado argument is the position, counted from 1, of the column whose value is
    // returned: 1 for kEmpresas, where the code comes first, and 2 for the supplier list, where
    // the name does. Reordering the columns of a statement means changing this number too.
    return PesquisaGlobal5(sql, binds, resultado, padrao, operador, pgWordSearch);
}

// Runs the search on the shared F_PesquisaGlobal form. Its settings outlive the call, so the
// statement, the result column and the word search are set again each time. It takes no binds from
// the caller, unlike pesquisaA.
QVariant pesquisaB(const QString &sql, int resultado, bool porPalavra)
{
    // The query is closed before its text is replaced, since the previous search may have left it
    // open.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = porPalavra;
    return F_PesquisaGlobal->Open();
}

// Serves both the company and the local field. It filters by the same EMPRESAS_PERMITIDAS that
// VerificaEmpresaPermitida checks, so a company picked from the list also passes the check on
// exit.
const QString kEmpresas = QStringLiteral(
    "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM NOVRA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS P)");

// Reads the enabled state at the moment of the call, so it has to run after setEnabled and again
// whenever that state changes.
void pinta(QWidget *w) { SetColor(w, w->isEnabled() ? clr::clWindow : clr::clBtnFace); }

}  // namespace

// Connects the code fields, their search buttons and the origin group to the methods below.
// DBEdit15, DBEdit2 and DBEdit4 get their F3 and button here, but their exits are not set in this
// method.
void TF_Titulo_Pagar_Detalhe::ligaCabecalho()
{
    const std::pair<QWidget *, TSpeedButton *> pares[] = {
        {DBEdit20, b_Empresa}, {DBEdit13, B_Local}, {DBEdit15, B_Especie}, {DBEdit2, b_Fornecedor}, {DBEdit10, b_Banco},
        {DBEdit18, B_Contrato}, {dbdtDocumento, b_Matricula}, {edtFavorecido, btnFavorecido}, {DBEdit4, b_indice}};
    for (const auto &[edit, botao] : pares) {
        // A plain pointer copy that the handler captures by value, so the handler does not depend
        // on the loop's binding after the loop has ended.
        auto *b = botao;
        // A locked field's button is disabled: F3 does not search there either.
        controlEvents(edit)->OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && b->isEnabled()) {
                // Zeroing the key marks it as handled, so F3 is not processed further. The search
                // then starts through the button's own Click, the same path as the mouse.
                key = 0;
                b->Click();
            }
        };
    }
    b_Empresa->OnClick = [this](QObject *) { b_EmpresaClick(); };
    B_Local->OnClick = [this](QObject *) { B_LocalClick(); };
    B_Especie->OnClick = [this](QObject *) { B_EspecieClick(); };
    b_Fornecedor->OnClick = [this](QObject *) { b_FornecedorClick(); };
    b_Banco->OnClick = [this](QObject *) { b_BancoClick(); };
    B_Contrato->OnClick = [this](QObject *) { B_ContratoClick(); };
    b_Matricula->OnClick = [this](QObject *) { b_MatriculaClick(); };
    btnFavorecido->OnClick = [this](QObject *) { btnFavorecidoClick(); };
    b_indice->OnClick = [this](QObject *) { b_indiceClick(); };
    DBEdit20->OnExit = [this](QObject *) { EmpresaExit(); };
    DBEdit13->OnExit = [this](QObject *) { LocalExit(); };
    DBEdit10->OnExit = [this](QObject *) { BancoExit(); };
    DBEdit18->OnExit = [this](QObject *) { ContratoExit(); };
    edtFavorecido->OnExit = [this](QObject *) { FavorecidoExit(); };
    DBDateEdit2->OnExit = [this](QObject *) { VencimentoOriginalExit(); };
    DBDateEdit3->OnExit = [this](QObject *) { VencimentoExit(); };
    // Enter, click and exit work as a set: enter records the selection that a declined click goes
    // back to, and exit moves on to the contract field.
    RG_Origem->OnEnter = [this](QObject *) { RG_OrigemEnter(); };
    RG_Origem->OnClick = [this](QObject *) { RG_OrigemClick(); };
    RG_Origem->OnExit = [this](QObject *) { RG_OrigemExit(); };
}

// Common path of the search buttons: focus the field, open the search, store the choice and run
// the field's exit rule at once. Picking supplier 120, for instance, writes 120 to
// CODIGO_FORNECEDOR and FornecedorExit fills in the name without waiting for the user to leave the
// field.
void TF_Titulo_Pagar_Detalhe::pesquisa(QWidget *edit, const char *campo, const std::function<QVariant()> &abre,
                                       void (TF_Titulo_Pagar_Detalhe::*saida)())
{
    edit->setFocus();
    const QVariant escolha = abre();
    // A null or invalid result means nothing was chosen and the field keeps its value. The edit
    // state is tested only here, so the list can be opened on a title being viewed, but the choice
    // is then dropped.
    if (escolha.isNull() || !escolha.isValid() || !editando(MainTable))
        return;
    MainTable->FieldByName(QString::fromLatin1(campo))->SetValue(escolha);
    // Callers pass nullptr when there is nothing to fill in beside the code, as the contract and
    // the enrolment do.
    if (saida)
        (this->*saida)();
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick()
{
    pesquisa(DBEdit20, "CODIGO_EMPRESA", [] { return pesquisaA(kEmpresas, {}, 1, 2, 1); }, &TF_Titulo_Pagar_Detalhe::EmpresaExit);
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick()
{
    pesquisa(DBEdit13, "CODIGO_EMPRESA_LOCAL", [] { return pesquisaA(kEmpresas, {}, 1, 2, 1); }, &TF_Titulo_Pagar_Detalhe::LocalExit);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick()
{
    // The list uses the same permission table as EspecieExit, but compares with the session's USER
    // because pesquisaB takes no binds. The code is the second column, hence result 2.
    pesquisa(DBEdit15, "CODIGO_ESPECIE",
             [] {
                 return pesquisaB(QStringLiteral("SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM NOVRA_FIN.ESPECIE_TITULO E\n"
                                                 " WHERE EXISTS (SELECT 1 FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO U\n"
                                                 "  WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(USER)))\n"
                                                 " ORDER BY E.DESCRICAO"),
                                  2, false);
             },
             &TF_Titulo_Pagar_Detalhe::EspecieExit);
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick()
{
    // The join to V_ENTIDADE leaves out suppliers without a matching entity. Such a code can still
    // be typed, since FornecedorExit does not join to it.
    pesquisa(DBEdit2, "CODIGO_FORNECEDOR",
             [] {
                 return pesquisaA(QStringLiteral("SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\",\n"
                                                 "       F.NOME_FANTASIA \"Nome Fantasia\"\n"
                                                 "  FROM NOVRA_MAT.FORNECEDOR F JOIN NOVRA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                                 " WHERE F.SITUACAO = 'A'"),
                                  {}, 2, 1, 1);
             },
             &TF_Titulo_Pagar_Detalhe::FornecedorExit);
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick()
{
    // The statement carries a :WordSearch bind, so the word search must be switched on here; the
    // other pesquisaB statements have no such bind and pass false.
    pesquisa(DBEdit10, "CODIGO_BANCO",
             [] {
                 return pesquisaB(QStringLiteral("SELECT /*PRG #4044*/ B.NOME \"Banco\", B.CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO B\n"
                                                 " WHERE UPPER(B.NOME) LIKE :WordSearch ORDER BY B.NOME"),
                                  2, true);
             },
             &TF_Titulo_Pagar_Detalhe::BancoExit);
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick()
{
    // Without a supplier only the contracts that have none of their own are offered.
    const QVariant fornecedor = valor(MainTable, "CODIGO_FORNECEDOR");
    // The supplier is read before the search opens and captured by value. No exit rule runs after
    // the choice; ContratoExit checks the contract when the user leaves the field.
    pesquisa(DBEdit18, "ID_CONTRATO",
             [fornecedor] {
                 // The supplier shown is the contract's own or, failing that, the one of its type,
                 // while the filter looks only at the contract's own. The type list and the
                 // supplier condition are repeated in ContratoExit and must be kept the same in
                 // both, or an offered contract could be refused.
                 return pesquisaA(
                     QStringLiteral("SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL \"Fornecedor\",\n"
                                    "       C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
                                    "  FROM NOVRA_FIN.CONTRATO C\n"
                                    "  JOIN NOVRA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                                    "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT)\n"
                                    " WHERE T.TIPO IN ('FO', 'DP', 'CG')\n"
                                    "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR_TITULO)\n"
                                    " ORDER BY C.ID_CONTRATO"),
                     {{QStringLiteral("FORNECEDOR_TITULO"), fornecedor}}, 2, 1, 1);
             },
             nullptr);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick()
{
    // Only enrolments in courses of the title's company are listed; with no company on the title
    // the comparison matches nothing and the list is empty.
    const QVariant empresa = valor(MainTable, "CODIGO_EMPRESA");
    pesquisa(dbdtDocumento, "DOCUMENTO",
             [empresa]() -> QVariant {
                 const QVariant m = pesquisaA(
                     QStringLiteral("SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_PESSOA_MATRICULADA \"Código\",\n"
                                    "       P.NOME \"Aluno\", M.SITUACAO \"Situação\"\n"
                                    "  FROM NOVRA_ACAD.MATRICULA M\n"
                                    "  JOIN NOVRA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA\n"
                                    "  JOIN NOVRA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                                    "  JOIN NOVRA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                                    " WHERE C.CODIGO_EMPRESA = :EMPRESA_TITULO\n"
                                    " ORDER BY P.NOME, M.ANO"),
                     {{QStringLiteral("EMPRESA_TITULO"), empresa}}, 1, 1, 1);
                 // DOCUMENTO receives the enrolment number as text, without decimals: 1234.0 is
                 // stored as "1234". A null is returned as it came, because turning it into "0"
                 // would make a cancelled search look like a choice.
                 return m.isNull() ? m : QVariant(QString::number(m.toLongLong()));
             },
             nullptr);
}

// The list depends on the supplier, so a title without one is refused before the search opens.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick()
{
    const QVariant fornecedor = valor(MainTable, "CODIGO_FORNECEDOR");
    if (fornecedor.isNull()) {
        MessageBox(QStringLiteral("Informe o Fornecedor!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    pesquisa(edtFavorecido, "CODIGO_FAVORECIDO",
             [fornecedor] {
                 // Lists the accounts whose owner is the title's supplier, each with the party
                 // favoured by it. Only that party's code is returned; FavorecidoExit reads the
                 // bank details again from the same tables.
                 return pesquisaA(
                     QStringLiteral("SELECT /*PRG #4044*/ FV.CODIGO_FORNECEDOR \"Código\", FV.RAZAO_SOCIAL \"Razão Social\",\n"
                                    "       CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\",\n"
                                    "       FV.CGC \"CNPJ\"\n"
                                    "  FROM NOVRA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                                    "  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                                    "  JOIN NOVRA_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
                                    " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR_TITULO"),
                     {{QStringLiteral("FORNECEDOR_TITULO"), fornecedor}}, 1, 2, 3);
             },
             &TF_Titulo_Pagar_Detalhe::FavorecidoExit);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick()
{
    pesquisa(DBEdit4, "CODIGO_INDICE",
             [] {
                 return pesquisaB(QStringLiteral("SELECT /*PRG #4044*/ I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" FROM NOVRA_FIN.INDICE I"), 2,
                                  false);
             },
             &TF_Titulo_Pagar_Detalhe::IndiceExit);
}

// Returns quietly when the company is permitted and throws otherwise, so callers can go on without
// testing a result. A null company matches no row and is refused as well.
void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const QVariant &empresa, QWidget *campo)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) AS N FROM NOVRA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    q->Open();
    // COUNT returns one row even when nothing matches, so the field can be read without an IsEmpty
    // test.
    if (q->FieldByName(QStringLiteral("N"))->AsInteger() > 0)
        return;
    // The field is optional; when given, it takes the focus before the exception leaves the
    // method.
    if (campo)
        campo->setFocus();
    throw Exception(QStringLiteral("Empresa não permitida!"));
}

// Applies the user's default collection local for the title's company and decides whether the
// local may be typed. It acts only on origin "M"; for other origins it returns without changing
// the value or the controls.
void TF_Titulo_Pagar_Detalhe::DefineLocalCobrancaUsuario()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active() || ds->FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("M"))
        return;
    auto q = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA P"),
        QStringLiteral("  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :EMPRESA AND UPPER(P.USUARIO) = :USUARIO")});
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valor(ds, "CODIGO_EMPRESA"));
    // Both sides are put in upper case, so the user's letter case does not matter here.
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco().trimmed().toUpper());
    q->Open();
    const bool padrao = !q->IsEmpty();
    // A new title takes the default each time this runs, while one being edited takes it only when
    // its local is empty or zero. With default 3, an edited title that already has local 7 keeps
    // 7, though the field is locked below because a default exists.
    if (padrao && editando(ds) &&
        (ds->State() == TDataSetState::dsInsert || ds->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsFloat() == 0)) {
        ds->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(q->Fields(0)->Value());
        ds->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->SetValue(q->Fields(1)->Value());
    }
    // Without a default the user picks the local, but only on a title he may change.
    const bool livre = !padrao && editando(ds);
    DBEdit13->setEnabled(livre);
    B_Local->setEnabled(livre);
    SetColor(DBEdit13, livre ? clr::clWindow : clr::clMenu);
}

// The company of a code field and its name: permitted to the user, or the error.
void TF_Titulo_Pagar_Detalhe::EmpresaDoCampo(const char *codigo, const char *razao, QWidget *edit, bool localDoUsuario)
{
    TDataSet *ds = MainTable;
    // An empty code ends the exit without a message and leaves the name field as it is.
    if (!editando(ds) || ds->FieldByName(QString::fromLatin1(codigo))->IsNull())
        return;
    // Comes first because it throws for a company that is not permitted, so neither the default
    // local nor the name is written for it.
    VerificaEmpresaPermitida(valor(ds, codigo), edit);
    // The default local depends on the title's company, so it is looked up again only when that
    // company is the field being left.
    if (localDoUsuario)
        DefineLocalCobrancaUsuario();
    ds->FieldByName(QString::fromLatin1(razao))
        ->SetAsString(BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(),
                                 valor(ds, codigo))
                          .toString());
}

void TF_Titulo_Pagar_Detalhe::EmpresaExit() { EmpresaDoCampo("CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", DBEdit20, true); }

// Passes false so that the user's default does not replace the local just entered.
void TF_Titulo_Pagar_Detalhe::LocalExit() { EmpresaDoCampo("CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_LOCAL", DBEdit13, false); }

// Only fills in the bank's name; unlike the species or the contract, no code is refused here.
void TF_Titulo_Pagar_Detalhe::BancoExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || ds->FieldByName(QStringLiteral("CODIGO_BANCO"))->IsNull())
        return;
    ds->FieldByName(QStringLiteral("NOME_BANCO"))
        ->SetAsString(BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                 valor(ds, "CODIGO_BANCO"))
                          .toString());
}

// Checks a contract against the title's supplier, only for origin "T" and only when one is given.
// A contract without a supplier of its own is accepted for any supplier.
void TF_Titulo_Pagar_Detalhe::ContratoExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || ds->FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("T") ||
        ds->FieldByName(QStringLiteral("ID_CONTRATO"))->IsNull())
        return;
    auto q = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) AS N FROM NOVRA_FIN.CONTRATO C"),
        QStringLiteral("  JOIN NOVRA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"),
        QStringLiteral(" WHERE C.ID_CONTRATO = :CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')"),
        QStringLiteral("   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)")});
    q->ParamByName(QStringLiteral("CONTRATO"))->SetValue(valor(ds, "ID_CONTRATO"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(valor(ds, "CODIGO_FORNECEDOR"));
    q->Open();
    if (q->FieldByName(QStringLiteral("N"))->AsInteger() > 0)
        return;
    MessageBox(QStringLiteral("Este contrato não pertence a este fornecedor !"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    // The refused number stays in the field for correction; the focus goes back to it before Abort
    // ends the exit.
    DBEdit18->setFocus();
    Abort();
}

// Finds the account that links the title's supplier to the favoured party and copies its bank
// details into the title, once joined for display and once in separate parts.
void TF_Titulo_Pagar_Detalhe::FavorecidoExit()
{
    TDataSet *ds = MainTable;
    // An empty field reads as 0, so this covers both a missing code and a zero.
    if (!editando(ds) || ds->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() == 0)
        return;
    // F is the title's supplier, who owns the account, and FV the party favoured by it. The bank
    // comes through a LEFT JOIN so that an account whose bank is not registered is still found.
    auto q = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ FV.ID_ENTIDADE, FV.RAZAO_SOCIAL, FV.CGC, FV.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,"),
        QStringLiteral("       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME, CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO"),
        QStringLiteral("  FROM NOVRA_FIN.CONTA_CORRENTE_ENTIDADE CCE"),
        QStringLiteral("  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"),
        QStringLiteral("  JOIN NOVRA_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"),
        QStringLiteral("  LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO"),
        QStringLiteral(" WHERE FV.CODIGO_FORNECEDOR = :FAVORECIDO AND F.CODIGO_FORNECEDOR = :FORNECEDOR")});
    q->ParamByName(QStringLiteral("FAVORECIDO"))->SetValue(valor(ds, "CODIGO_FAVORECIDO"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(valor(ds, "CODIGO_FORNECEDOR"));
    q->Open();
    auto poe = [ds](const char *c, const QString &v) { ds->FieldByName(QString::fromLatin1(c))->SetAsString(v); };
    if (q->IsEmpty()) {
        for (const char *c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            ds->FieldByName(QString::fromLatin1(c))->Clear();
        MessageBox(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Columns are read by position, so the order of the SELECT matters: 4 is the bank code, 5 and
    // 6 the agency and its digit, 7 and 8 the account and its digit, 9 the bank's name and 10 the
    // person type. A column inserted in the middle would shift them all.
    auto t = [&q](int i) { return q->Fields(i)->AsString(); };
    poe("RAZAO_FAVORECIDO", t(1));
    poe("CGC_FAVORECIDO", t(2));
    // Agency 1234 with digit 5 is shown as "1234-5". The hyphen is added even when the second part
    // is empty, so bank 1 without a registered name shows as "1-".
    poe("BANCO_FAV", t(4) + QLatin1Char('-') + t(9));
    poe("CODIGO_AGENCIA_FAV", t(5) + QLatin1Char('-') + t(6));
    poe("CONTA_CORRENTE_FAV", t(7) + QLatin1Char('-') + t(8));
    poe("CODIGO_BANCO_FAVORECIDO_CCE", t(4));
    poe("TIPO_PESSOA_FAVORECIDO_CCE", t(10));
    poe("CONTA_FAVORECIDO_CCE", t(7));
    poe("DIGITO_CONTA_FAVORECIDO_CCE", t(8));
    poe("AGENCIA_FAVORECIDO_CCE", t(5));
    poe("DIGITO_AGENCIA_CCE", t(6));
    // Has to follow the copies above, because the label is chosen from TIPO_PESSOA_FAVORECIDO_CCE,
    // written just before.
    RotuloCgcFavorecido();
}

// Only "J" gives CNPJ; any other value, an empty one included, gives CPF.
void TF_Titulo_Pagar_Detalhe::RotuloCgcFavorecido()
{
    const QString tipo = MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE"))->AsString();
    lblCgcFavorecido->SetCaption(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
}

void TF_Titulo_Pagar_Detalhe::VencimentoOriginalExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    TField *original = ds->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    TField *vencimento = ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    // The original due date is only a first suggestion: a due date already present is never
    // overwritten, and none is filled in while its field is locked.
    if (DBDateEdit3->isEnabled() && vencimento->IsNull() && !original->IsNull())
        vencimento->SetValue(original->Value());
}

void TF_Titulo_Pagar_Detalhe::VencimentoExit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The date is required only while editing. The discount limit is checked after this, since it
    // has nothing to compare with until a due date exists.
    if (ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->IsNull()) {
        MessageBox(QStringLiteral("Atenção! Informe a data de vencimento! "), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        DBDateEdit3->setFocus();
        Abort();
    }
    VerificaLimiteDesconto();
}

void TF_Titulo_Pagar_Detalhe::VerificaLimiteDesconto()
{
    TDataSet *ds = MainTable;
    TField *limite = ds->FieldByName(QStringLiteral("DATA_DESCONTO"));
    TField *vencimento = ds->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    // Compares days without the time, and equal days pass: a limit of 10 March is fine with a due
    // date of 10 March and refused with 9 March. If either date is missing there is nothing to
    // check.
    if (limite->IsNull() || vencimento->IsNull() || vencimento->AsDateTime().date() >= limite->AsDateTime().date())
        return;
    MessageBox(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"),
               QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    // The limit is dropped, not the due date, and only when the row can be written. There is no
    // Abort, so the caller's exit finishes normally.
    if (editando(ds))
        limite->Clear();
    if (DBDateEdit4->isEnabled())
        DBDateEdit4->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The origin group.

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter() { oldOrigem = RG_Origem->ItemIndex(); }

// Adds the two ways a title can be tied to incoming notes: its own note column, counted only if
// that note exists, and the due dates that point to it. A title with its own note and two due
// dates gives 3, so the result says whether links exist rather than how many notes there are.
int TF_Titulo_Pagar_Detalhe::NotasVinculadas() const
{
    auto q = NovaConsulta(QStringList{
        QStringLiteral("SELECT /*PRG #4044*/ (SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR T"),
        QStringLiteral("          JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE)"),
        QStringLiteral("     + (SELECT COUNT(*) FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = :CHAVE) AS N FROM DUAL")});
    // The name appears twice in the statement but is set once; a title that has no key yet matches
    // nothing and gives 0.
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    q->Open();
    return q->FieldByName(QStringLiteral("N"))->AsInteger();
}

// Carries out the removal confirmed in RG_OrigemClick and does nothing without that confirmation.
// The two statements undo the two links counted by NotasVinculadas, so a new kind of link would
// have to be added to both methods.
void TF_Titulo_Pagar_Detalhe::AplicaRemocaoNotas()
{
    if (!m_removeNotas || !MainTable)
        return;
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    for (const char *sql : {"UPDATE /*PRG #4044*/ NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                            "DELETE /*PRG #4044*/ FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"}) {
        auto q = NovaConsulta(QString::fromLatin1(sql));
        q->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        q->ExecSQL();
    }
}

// Shows the parts of the editor that belong to the selected origin, going by its code and not by
// its position. An index outside the list gives an empty code, which hides the notes tab, the
// contract and the enrolment alike.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    const QString origem = CodigosOrigem.value(RG_Origem->ItemIndex());
    const bool nota = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
    TabSheet6->SetTabVisible(nota);
    Label32->setVisible(nota);
    // With no open title, or with CONTRATO_CAMBIO empty or zero, the title counts as having no
    // exchange contract and the contract field may appear for origin "T".
    const bool semCambio = !MainTable || !MainTable->Active() || MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO"))->AsInteger() == 0;
    const bool contrato = origem == QLatin1String("T") && semCambio;
    for (QWidget *w : std::initializer_list<QWidget *>{Label40, DBEdit18, B_Contrato})
        w->setVisible(contrato);
    for (QWidget *w : std::initializer_list<QWidget *>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(origem == QLatin1String("C"));
}

// Applies a new origin in order: fields enabled, code stored, colours and default local refreshed,
// then the question about linked notes. That question can bring the old origin back, so visibility
// is settled last.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick()
{
    TDataSet *ds = MainTable;
    const int item = RG_Origem->ItemIndex();
    if (item < 0 || !ds || !ds->Active())
        return;
    // The rules go by position: with or without "Acadêmico" the fifth item is the forecast.
    const bool pagina = item <= 2;
    TabSheet6->SetTabVisible(pagina);
    const bool empresa = !pagina;
    DBEdit20->setEnabled(empresa);
    b_Empresa->setEnabled(empresa);
    // Written only when different, so selecting the stored origin again does not touch the row. It
    // must come before DefineLocalCobrancaUsuario, which reads ORIGEM from the row.
    if (editando(ds) && ds->FieldByName(QStringLiteral("ORIGEM"))->AsString() != CodigosOrigem.value(item))
        ds->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(CodigosOrigem.value(item));
    // On an existing title this overrides the choice made by origin: the company is open for every
    // origin unless data replication is on, in which case it is locked. On a new title the rule by
    // origin stands.
    if (ds->State() == TDataSetState::dsEdit) {
        const bool replica = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20->setEnabled(!replica);
        b_Empresa->setEnabled(!replica);
        DBEdit20->setReadOnly(replica);
    }
    pinta(DBEdit2);
    pinta(DBEdit20);
    DefineLocalCobrancaUsuario();
    // Only the items after the third give up the notes. The flag is tested before the count, so
    // once the user has agreed the question is not repeated and the query is not run again.
    if (item > 2 && !m_removeNotas && NotasVinculadas() > 0) {
        if (MessageBox(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), QStringLiteral("Aviso"),
                       MB_YESNO | MB_ICONWARNING) == IDYES) {
            // Removed with the title's save, so that leaving without saving keeps the links.
            m_removeNotas = true;
        } else {
            // Goes back to the selection recorded when the group was entered, not to the previous
            // click: entering on item 0, passing through 1 and declining at 4 returns to 0. The
            // stored code is put back as well, so row and group agree.
            RG_Origem->SetItemIndex(oldOrigem);
            if (editando(ds) && oldOrigem >= 0)
                ds->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(CodigosOrigem.value(oldOrigem));
            RG_Origem->setFocus();
        }
    }
    // Runs after the question so that it sees the final selection, and it replaces the tab
    // visibility set by position at the top.
    RG_OrigemChange();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit()
{
    // Sends the user from origin "T" straight to the contract. The field must be visible and
    // enabled, since RG_OrigemChange hides it for a title with an exchange contract.
    if (CodigosOrigem.value(RG_Origem->ItemIndex()) == QLatin1String("T") && DBEdit18->isVisibleTo(this) && DBEdit18->isEnabled())
        DBEdit18->setFocus();
}
