/*
 * Asks a state's taxpayer registry about one document number and turns the reply into an
 * XMLCadastro record and a small result code. ConsultaCNPJ drives the work: ConsultaCadastro takes
 * the reply from the cache or the HTTP service, and the status in its cStat tag decides whether
 * the first entry is taken whole (111) or consulta112 walks the entries one by one (112).
 * ConsultaNovoCNPJ wraps the same path in a modal form, whose button adds a postal-code lookup
 * before the user confirms an address. XMLCadastro is shared by these steps and is cleared when a
 * new query starts.
 */
#include "edoc/U_SEFAZ.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc_Manager.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_SEFAZ *F_SEFAZ = nullptr;

namespace {

// The cache column holds at most this many characters; a longer reply is used but not kept.
constexpr int kMaximoCache = 4000;

// Lookup is case-sensitive, which matters here: "Atilde" and "atilde" are two different letters.
// The table is built once, on the first call, and then shared read-only by DecodificaEntidades.
const QHash<QString, uint> &entidadesNomeadas()
{
    static const QHash<QString, uint> tabela = [] {
        QHash<QString, uint> t{{QStringLiteral("amp"), '&'}, {QStringLiteral("lt"), '<'}, {QStringLiteral("gt"), '>'},
                               {QStringLiteral("quot"), '"'}, {QStringLiteral("apos"), '\''}};
        // The Latin-1 entities, code points 160 to 255 in order.
        static const char *const latin1[] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",
            "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
            "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
            "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
            "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
            "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute",
            "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        // The code point is derived from the position in the list, so a missing or extra name
        // would shift every letter after it. The assertion catches a wrong count, not a wrong
        // order.
        static_assert(sizeof(latin1) / sizeof(latin1[0]) == 96);
        // Position plus 160 gives the code point: "nbsp" at 0 becomes 160, "Atilde" at 35 becomes
        // 195 and "yuml" at 95 becomes 255.
        for (uint i = 0; i < 96; ++i)
            t.insert(QString::fromLatin1(latin1[i]), 160 + i);
        return t;
    }();
    return tabela;
}

QString removeSemCaixa(QString texto, const QString &palavra)
{
    // The text was received by value, so the removal works on a private copy and the caller's
    // string stays as it was.
    return texto.remove(palavra, Qt::CaseInsensitive);
}

// Values that go into a header line must not end it.
void recusaQuebraDeLinha(const QStringList &valores)
{
    // The first offending value stops the request before anything is sent. ConsultaCadastro
    // catches the exception, so the user sees this sentence as the reason of the failed query.
    for (const QString &v : valores)
        if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
            throw Exception(QStringLiteral("Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha!"));
}

// Expects digits alone, as leEndereco leaves them: "01310100" becomes "01310-100". A text of five
// characters or fewer, the empty one included, is returned unchanged. Applying it twice would
// insert a second hyphen, so each path calls it once after reading the entry.
QString comHifenCEP(const QString &cep) { return cep.size() > 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep; }

}  // namespace

TF_SEFAZ::TF_SEFAZ(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    // Lets the form see a key before the focused control does, which FormKeyDown needs to close
    // the window on Escape wherever the focus is.
    KeyPreview = true;
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(this, QStringLiteral("UF")));
    cmbUF = new TComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->SetItems({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"), QStringLiteral("CE"),
                     QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                     QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"),
                     QStringLiteral("RJ"), QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                     QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")});
    // The state is picked from the list, never typed.
    cmbUF->OnKeyPress = [](QObject *, QChar &key) {
        // Printable characters alone are dropped; control keys such as Enter or Backspace keep
        // their usual effect.
        if (key.isPrint())
            key = QChar();
    };
    linha->addWidget(cmbUF);
    LTipoDocumento = new TLabel(this, QStringLiteral("CNPJ"));
    linha->addWidget(LTipoDocumento);
    edDocumento = new TEdit(this);
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    linha->addWidget(edDocumento, 1);
    cxButton1 = new TButton(this, QStringLiteral("&Prosseguir"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->OnClick = [this](QObject *s) { cxButton1Click(s); };
    linha->addWidget(cxButton1);
    layout->addLayout(linha);
    LProgresso = new TLabel(this, QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
    LProgresso->setObjectName(QStringLiteral("LProgresso"));
    LProgresso->setWordWrap(true);
    layout->addWidget(LProgresso);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QVBoxLayout(Panel1);
    L_nome = new TLabel(Panel1);
    L_nome->setObjectName(QStringLiteral("L_nome"));
    painel->addWidget(L_nome);
    R_endereco1 = new TRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    // The registry's address is the preselected choice, so confirming without touching the radio
    // buttons leaves XMLCadastro as it was read.
    R_endereco1->SetChecked(true);
    painel->addWidget(R_endereco1);
    L_cep = new TLabel(Panel1);
    L_cep->setObjectName(QStringLiteral("L_cep"));
    painel->addWidget(L_cep);
    R_endereco2 = new TRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    painel->addWidget(R_endereco2);
    b_confirmar = new TButton(Panel1, QStringLiteral("C&onfirmar"));
    b_confirmar->setObjectName(QStringLiteral("b_confirmar"));
    // There is nothing to confirm until cxButton1Click has a result to show; it enables the button
    // together with the panel.
    b_confirmar->setEnabled(false);
    b_confirmar->OnClick = [this](QObject *s) { b_confirmarClick(s); };
    painel->addWidget(b_confirmar, 0, Qt::AlignRight);
    layout->addWidget(Panel1);
    resize(560, 300);  // the designed height, result panel included; shown without it

    // The registry waits at most this long for the service (connecting, then its next bytes).
    IdHTTP1.ReadTimeout = 12000;
    IdHTTP1.ConnectTimeout = 12000;
}

// The postal-code form was created without an owner argument and is deleted here. The global
// pointer is cleared just when it refers to this instance, so destroying another instance does not
// disconnect the one in use.
TF_SEFAZ::~TF_SEFAZ()
{
    delete _F_CEP;
    _F_CEP = nullptr;
    if (F_SEFAZ == this)
        F_SEFAZ = nullptr;
}

void TF_SEFAZ::FormCreate()
{
    TForm::FormCreate();
    // Keeps the full height set by the constructor. It has to be taken before FormShow shrinks the
    // window, because cxButton1Click restores this value when the result panel appears.
    v_Height = height();
    _F_CEP = CreateForm<TF_CEP>();
}

// Each showing starts in the compact state: the document comes from the fields ConsultaNovoCNPJ
// filled beforehand, the result panel is hidden and the window loses that panel's preferred
// height.
void TF_SEFAZ::FormShow()
{
    TForm::FormShow();
    LTipoDocumento->SetCaption(NomeDocumento());
    edDocumento->SetText(_Documento);
    Panel1->hide();
    resize(width(), v_Height - Panel1->sizeHint().height());
}

void TF_SEFAZ::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TForm::FormKeyDown(key, shift);
    if (key == VK_ESCAPE) {
        // Zeroing the key marks it as handled, so Escape is not processed again after the form has
        // been told to close.
        key = 0;
        Close();
    }
}

void TF_SEFAZ::Inicializa(double CodigoEmpresa)
{
    Q_UNUSED(CodigoEmpresa);
    // A fresh record removes the previous customer's data, so a query that fails later cannot
    // leave an old name or address beside the new status.
    XMLCadastro = TXMLCadastro();
    _Resultado = -1;
}

void TF_SEFAZ::BloqueiaClienteInativo(double codigoCliente, const QString &marca)
{
    // The tag is spliced into the statement text because a comment cannot be a bound parameter;
    // the customer code is bound. No transaction is opened or committed here, so that stays with
    // the caller.
    auto q = NovaConsulta(QStringLiteral("INSERT ") + marca +
                          QStringLiteral(" INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
                                         "  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)\n"
                                         "VALUES (NOVRA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B',\n"
                                         "   :CODIGO_CLIENTE, USER, 7)"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(codigoCliente);
    q->ExecSQL();
}

QString TF_SEFAZ::NomeDocumento() const
{
    // There is no default branch: the CNPJ case leaves the switch and shares the final return,
    // which also answers for a value outside the enumeration.
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    case TTipoDocumentoConsulta::tdCNPJ:
        break;
    }
    return QStringLiteral("CNPJ");
}

// The text looked for comes first and the text searched second. Case counts, so "EXCEPTION" does
// not match "Exception".
bool TF_SEFAZ::FindString(const QString &sSubString, const QString &sString) { return sString.contains(sSubString, Qt::CaseSensitive); }

QString TF_SEFAZ::GetValueTag(const QString &sTag, const QString &sXML)
{
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const int i = int(sXML.indexOf(abre));
    const int j = int(sXML.indexOf(fecha));
    // Both tags must be present and the closing one must not come before the end of the opening
    // one; otherwise the length below would be negative. In "<cStat>111</cStat>" the opening tag
    // is at 0 with 7 characters and the closing one at 10, so 3 characters are taken from position
    // 7: "111". An opening tag with attributes is not recognised, and entities in the result are
    // still encoded.
    if (i < 0 || j < 0 || j < i + abre.size())
        return QString();
    return sXML.mid(i + abre.size(), j - i - abre.size());
}

// Makes one pass from left to right and copies whatever is not a valid entity unchanged, so a bare
// "&" in a company name survives. Decoded text is not looked at again: "&amp;lt;" becomes "&lt;"
// and not "<".
QString TF_SEFAZ::DecodificaEntidades(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const int fim = c == QLatin1Char('&') ? int(texto.indexOf(QLatin1Char(';'), i + 1)) : -1;
        // The semicolon must follow within 12 characters of the ampersand. Without this limit an
        // ordinary "&" would be paired with a semicolon much further on in the text.
        if (fim < 0 || fim - i > 12) {
            out += c;
            continue;
        }
        const QString nome = texto.mid(i + 1, fim - i - 1);
        bool ok = false;
        uint codigo = 0;
        // The prefix selects the reading: "&#xE3;" is parsed in base 16 and "&#227;" in base 10,
        // and both give code point 227. The hexadecimal test has to come first, since its prefix
        // also starts with "#".
        if (nome.startsWith(QLatin1String("#x")) || nome.startsWith(QLatin1String("#X")))
            codigo = nome.mid(2).toUInt(&ok, 16);
        else if (nome.startsWith(QLatin1Char('#')))
            codigo = nome.mid(1).toUInt(&ok, 10);
        else if (entidadesNomeadas().contains(nome)) {
            codigo = entidadesNomeadas().value(nome);
            ok = true;
        }
        // Zero, values above the Unicode range and the surrogate range are not characters. In
        // those cases, as for an unknown name, the ampersand is copied and the loop goes on with
        // the next character, so the original spelling is kept.
        if (!ok || codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) {
            out += c;
            continue;
        }
        const char32_t ponto = char32_t(codigo);
        // Converting from UCS-4 yields two UTF-16 units for a code point above 0xFFFF, which a
        // single QChar could not hold.
        out += QString::fromUcs4(&ponto, 1);
        // Continues after the semicolon; the loop's own increment steps past it.
        i = fim;
    }
    return out;
}

// Prefers the name in the reply and turns to the city table when that name is empty or just "-"
// and a municipality code is present. If the table has no such row the city ends up empty; without
// a code the "-" is kept.
QString TF_SEFAZ::cidadeDoMunicipio(const QString &xml, const QString &uf) const
{
    QString cidade;
    if (xml.contains(QLatin1String("<xMun>")))
        cidade = DecodificaEntidades(GetValueTag(QStringLiteral("xMun"), xml));
    if ((cidade.isEmpty() || cidade == QLatin1String("-")) && xml.contains(QLatin1String("<cMun>"))) {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ DESCRICAO FROM NOVRA_FIN.CIDADE\n"
                                             " WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE AND UF = :UF"));
        bool numero = false;
        const qlonglong codigo = GetValueTag(QStringLiteral("cMun"), xml).trimmed().toLongLong(&numero);
        // A code that is not a number is bound as null. An equality test with null matches no row,
        // so the city comes back empty instead of the query failing on a conversion.
        q->ParamByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->SetValue(numero ? QVariant(codigo) : QVariant());
        q->ParamByName(QStringLiteral("UF"))->SetAsString(uf);
        q->Open();
        cidade = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    }
    return cidade;
}

// Reads c.UF for the city lookup, so leEntrada must have filled the record first. Street and
// complement are joined, "RUA A" and "SALA 2" giving "RUA A, SALA 2", and the postal code is
// reduced to its digits.
void TF_SEFAZ::leEndereco(const QString &xml, TXMLCadastro &c) const
{
    c.Endereco = DecodificaEntidades(GetValueTag(QStringLiteral("xLgr"), xml));
    const QString complemento = DecodificaEntidades(GetValueTag(QStringLiteral("xCpl"), xml));
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), xml);
    c.Bairro = DecodificaEntidades(GetValueTag(QStringLiteral("xBairro"), xml));
    c.Cidade = cidadeDoMunicipio(xml, c.UF);
    c.CEP = SomenteNumeros(GetValueTag(QStringLiteral("CEP"), xml));
}

// Fills the record passed in and leaves the member XMLCadastro alone. A missing parameter row, a
// failed request and an error text from the service all end with an empty SituacaoRetorno and the
// cause in MotivoRetorno, which ConsultaCNPJ turns into -1. The parameter query and the reading of
// the entry lie outside the try block, so a database error there reaches the caller.
void TF_SEFAZ::ConsultaCadastro(const QString &CNPJ, const QString &UF, TXMLCadastro &Cadastro)
{
    auto p = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) CGC, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,\n"
                                         "       P.EDOC_USUARIO, P.EDOC_SENHA\n"
                                         "  FROM NOVRA_NFE.PARAMETROS P\n"
                                         "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                                         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    p->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaAtual());
    p->Open();
    if (p->IsEmpty()) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }
    QString resposta;
    try {
        const QString cnpjEmpresa = p->FieldByName(QStringLiteral("CGC"))->AsString();
        const QString grupo = p->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
        // A host written with its scheme keeps it; otherwise the installation's scheme.
        const QString host = p->FieldByName(QStringLiteral("EDOC_HOST"))->AsString().trimmed();
        const QString esquema = EsquemaManagerEdoc();
        const QString base = EnderecoManagerEdoc(host, p->FieldByName(QStringLiteral("EDOC_PORTA"))->AsString());

        // SYSDATE - 1 is exactly 24 hours ago, not the start of yesterday. The newest row comes
        // first, and that is the one used.
        auto cache = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ XML FROM NOVRA.CACHE_CADASTRO\n"
                                                 " WHERE CNPJ = :CNPJ AND UF = :UF AND DATA >= SYSDATE - 1\n"
                                                 " ORDER BY DATA DESC"));
        cache->ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
        cache->ParamByName(QStringLiteral("UF"))->SetAsString(UF);
        cache->Open();
        // A stored text counts only if it carries a status; otherwise the service is asked as if
        // nothing had been cached.
        if (!cache->IsEmpty() && !GetValueTag(QStringLiteral("cStat"), cache->Fields(0)->AsString()).isEmpty())
            resposta = cache->Fields(0)->AsString();

        if (resposta.isEmpty()) {
            // Runs before the request is built, because the company number and group below go into
            // header lines as they are.
            recusaQuebraDeLinha({host, cnpjEmpresa, grupo});
            net::HttpRequest r;
            // Each value is URL-encoded on its own, so an "&" or a space inside a group name
            // cannot split the query string.
            r.url = base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") + CodificaURL(grupo) + QStringLiteral("&cnpj=") + CodificaURL(cnpjEmpresa) +
                    QStringLiteral("&CNPJConsCad=") + CodificaURL(CNPJ) + QStringLiteral("&UF=") + CodificaURL(UF);
            r.headers = {{QByteArrayLiteral("encode"), QByteArrayLiteral("true")},
                         {QByteArrayLiteral("cnpj"), cnpjEmpresa.toUtf8()},
                         {QByteArrayLiteral("grupo"), grupo.toUtf8()}};
            // The password travels only as the Basic credential, over the scheme configured.
            r.userName = p->FieldByName(QStringLiteral("EDOC_USUARIO"))->AsString();
            r.password = p->FieldByName(QStringLiteral("EDOC_SENHA"))->AsString();
            IdHTTP1.VerifyPeer = true;
            IdHTTP1.CaFile = sys::setting(QStringLiteral("edoc/ca_file")).toString();
            IdHTTP1.AllowBasicOverHttp = esquema == QLatin1String("http");
            const net::HttpResponse h = EnviaManagerSemCongelar(IdHTTP1, r);
            // An HTTP error is raised as an exception so that it shares the failure path below:
            // status 503 with its reason becomes "HTTP/1.1 503 Service Unavailable" in
            // MotivoRetorno.
            if (!h.ok())
                throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(h.status).arg(h.reason));
            resposta = h.decodedText();
            // A reply of exactly 4000 characters is still stored. One without a status, such as an
            // error text, is not, so the next query asks the service again.
            if (resposta.size() <= kMaximoCache && !GetValueTag(QStringLiteral("cStat"), resposta).isEmpty())
                gravaCache(CNPJ, UF, resposta);
        }
    } catch (const std::exception &e) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = QString::fromUtf8(e.what());
        return;
    }

    // The whole reply is kept, error texts included, because consulta112 later walks it for the
    // entries beyond the first.
    Cadastro.XML = resposta;
    // An error from the service can arrive in a successful HTTP reply, so it is recognised by its
    // wording before any tag is read.
    if (FindString(QStringLiteral("EXCEPTION"), resposta) || FindString(QStringLiteral("EspdManNFeException"), resposta)) {
        Cadastro.SituacaoCadastro.clear();
        Cadastro.SituacaoRetorno.clear();
        QString motivo = resposta;
        // The longer name must go first, since the removal ignores case and "EXCEPTION" is also
        // the tail of "EspdManNFeException"; the other order would leave "EspdManNFe" in the
        // message. "EXCEPTION;EspdManNFeException;Falha" is reduced to "Falha".
        for (const QString &w : {QStringLiteral("EspdManNFeException"), QStringLiteral("EXCEPTION"), QStringLiteral("|"), QStringLiteral(";")})
            motivo = removeSemCaixa(motivo, w);
        Cadastro.MotivoRetorno = motivo;
        return;
    }
    Cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), resposta);
    Cadastro.MotivoRetorno = DecodificaEntidades(GetValueTag(QStringLiteral("xMotivo"), resposta));
    // Narrows the search to the first entry, so a tag of the same name earlier in the reply is not
    // mistaken for the taxpayer's own data. With no entry the text is empty and so are the fields
    // read from it.
    const QString entrada = GetValueTag(QStringLiteral("infCad"), resposta);
    leEntrada(entrada, Cadastro);
    leEndereco(entrada, Cadastro);
}

// Overwrites each of these fields, with an empty text when a tag is absent, so nothing of a
// previously read entry remains in them. Address fields are left to leEndereco, which depends on
// the UF set here.
void TF_SEFAZ::leEntrada(const QString &entrada, TXMLCadastro &c) const
{
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), entrada);
    c.Nome = DecodificaEntidades(GetValueTag(QStringLiteral("xNome"), entrada));
    c.Fantasia = DecodificaEntidades(GetValueTag(QStringLiteral("xFant"), entrada));
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), entrada);
    c.IE = GetValueTag(QStringLiteral("IE"), entrada);
    c.UF = GetValueTag(QStringLiteral("UF"), entrada);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), entrada);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), entrada);
}

void TF_SEFAZ::gravaCache(const QString &CNPJ, const QString &UF, const QString &resposta)
{
    // One unit of work: a failed write leaves the cache as it was and the answer still counts.
    TDatabase *db = DataModule_Library->Database1;
    // Inside a transaction opened by the caller the statements simply join it, and neither commit
    // nor rollback happens here; ending it would also end the caller's work.
    const bool propria = !db->InTransaction();
    try {
        if (propria)
            db->StartTransaction();
        // Removes old rows of every taxpayer. On a Thursday at 15:00 the limit is Tuesday at
        // 00:00, well before the Wednesday 15:00 from which the lookup accepts rows, so a usable
        // reply is not deleted.
        NovaConsulta(QStringLiteral("DELETE /*PRG #9001*/ FROM NOVRA.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2)"))->ExecSQL();
        // Deleting the pair before inserting it keeps one row for each CNPJ and UF instead of a
        // growing list of replies.
        auto apaga = NovaConsulta(QStringLiteral("DELETE /*PRG #9001*/ FROM NOVRA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF"));
        apaga->ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
        apaga->ParamByName(QStringLiteral("UF"))->SetAsString(UF);
        apaga->ExecSQL();
        auto insere = NovaConsulta(QStringLiteral("INSERT /*PRG #9001*/ INTO NOVRA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES (:CNPJ, :UF, :XML, SYSDATE)"));
        insere->ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
        insere->ParamByName(QStringLiteral("UF"))->SetAsString(UF);
        insere->ParamByName(QStringLiteral("XML"))->SetAsString(resposta);
        insere->ExecSQL();
        if (propria)
            db->Commit();
    } catch (const std::exception &) {
        // The transaction may not exist if starting it was what failed, hence the second test.
        if (propria && db->InTransaction())
            db->Rollback();
    }
}

void TF_SEFAZ::progresso(const QString &texto)
{
    LProgresso->SetCaption(texto);
    // Repaints at once because the query runs inside a click handler and the event loop would not
    // draw the label until it returns. Without a visible form the caption is merely stored.
    if (isVisible())
        LProgresso->repaint();
}

void TF_SEFAZ::mostraEndereco()
{
    L_nome->SetCaption(XMLCadastro.Nome);
    R_endereco1->setText(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ') + XMLCadastro.Bairro + QLatin1Char(' ') +
                         XMLCadastro.Cidade + QLatin1Char('-') + XMLCadastro.UF);
    L_cep->SetCaption(XMLCadastro.CEP);
}

// Usable without showing the form. The reply is read into a local record, and at first the member
// receives just the text, status and reason; the entry's fields follow once the status is known to
// be 111, or are read by consulta112 for 112.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString &CNPJ, const QString &UF)
{
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    TXMLCadastro lido;
    try {
        ConsultaCadastro(CNPJ, UF, lido);
        XMLCadastro.XML = lido.XML;
        XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ") + XMLCadastro.MotivoRetorno);
    } catch (const std::exception &) {
        // An empty status matches neither test below, so an exception ends in -1 like any other
        // unusable answer.
        XMLCadastro.SituacaoRetorno.clear();
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        XMLCadastro = lido;
        XMLCadastro.CEP = comHifenCEP(XMLCadastro.CEP);
        mostraEndereco();
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (XMLCadastro.SituacaoRetorno == QLatin1String("112"))
        return consulta112(CNPJ);
    return -1;
}

// Picks one entry among several: it stops at the first whose state registration equals that of the
// stored customer, or at the first enabled one. If neither turns up, XMLCadastro holds the last
// complete entry and the result is 1; with no complete entry it is -1.
int TF_SEFAZ::consulta112(const QString &CNPJ)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #9001*/ NOVRA.SO_NUMERO(C.INSCRICAO_ESTADUAL) IE FROM NOVRA_FIN.CLIENTE C\n"
                                         " WHERE NOVRA.SO_NUMERO(C.CGC) = NOVRA.SO_NUMERO(:CNPJ)"));
    q->ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJ);
    q->Open();
    const QString ieCliente = q->IsEmpty() ? QString() : q->Fields(0)->AsString();

    const QString abre = QStringLiteral("<infCad>"), fecha = QStringLiteral("</infCad>");
    QString texto = XMLCadastro.XML;
    // A reply without one complete entry tells nothing about the customer: no usable entry.
    int resultado = -1;
    while (!texto.isEmpty()) {
        const int fim = int(texto.indexOf(fecha));
        if (fim < 0)
            break;
        const int inicio = int(texto.indexOf(abre));
        // An entry runs from its opening tag to the end of its closing tag. If the closing tag
        // comes first, the piece is treated as empty and skipped.
        const QString entrada = inicio >= 0 && inicio < fim ? texto.mid(inicio, fim + fecha.size() - inicio) : QString();
        if (entrada.contains(abre)) {
            leEntrada(entrada, XMLCadastro);
            if (entrada.contains(QLatin1String("<ender>"))) {
                leEndereco(entrada, XMLCadastro);
                XMLCadastro.CEP = comHifenCEP(XMLCadastro.CEP);
                mostraEndereco();
            }
            resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
            const QString ie = SomenteNumeros(XMLCadastro.IE);
            // An empty registration on the customer's side must not count as a match, or an entry
            // that also lacks one would be accepted.
            if ((!ieCliente.isEmpty() && ie == ieCliente) || resultado == 0)
                return resultado;
        }
        // Cuts the text just after the closing tag, so each turn is shorter than the last and the
        // loop ends.
        texto = texto.mid(fim + fecha.size());
    }
    return resultado;
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString &CNPJ)
{
    // These fields must be set before ShowModal: FormShow displays the document, and the button
    // handler passes company and document on to ConsultaCNPJ.
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    ShowModal();
    return _Resultado;
}

// Runs the registry query and then, if the entry has a postal code, the postal-code lookup. A
// result worth showing opens the panel and waits for the confirmation; anything else offers
// another attempt.
void TF_SEFAZ::cxButton1Click(QObject *)
{
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
    if (_Resultado == 0 || _Resultado == 1) {
        progresso(QStringLiteral("Validando CEP..."));
        if (!XMLCadastro.CEP.isEmpty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                // With no second address to offer, its option is disabled and the registry's
                // address is what can be confirmed. Result 3 still opens the panel below.
                R_endereco2->setEnabled(false);
                _Resultado = 3;
                break;
            case 0: {
                const TDadosCEP &d = _F_CEP->Dados;
                progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                R_endereco2->setEnabled(true);
                R_endereco2->setText(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') + d.Municipio + QLatin1Char('-') + d.UF);
                _Resultado = 0;
                break;
            }
            default:
                progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar novamente."));
                _Resultado = 9;
                break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        // Gives back the height FormShow took away, making room for the panel before it appears.
        resize(width(), v_Height);
        Panel1->show();
        b_confirmar->setEnabled(true);
        return;
    }
    // Reached with -1 or 9. Answering yes puts the focus back on the state list and leaves the
    // form open; any other answer closes it as cancelled.
    if (MessageBox(QStringLiteral("Deseja efetuar nova consulta?"), QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        SetActiveControl(cmbUF);
        // Ends the handler through the silent abort exception, so the closing lines below are not
        // reached.
        Abort();
    }
    SetModalResult(mrCancel);
    Close();
}

void TF_SEFAZ::b_confirmarClick(QObject *)
{
    if (R_endereco2->Checked()) {
        const TDadosCEP &d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The registry's house number belongs to the street that was just replaced, so it is not
        // carried over to the new one.
        XMLCadastro.Numero.clear();
    }
    SetModalResult(mrOk);
    Close();
}
