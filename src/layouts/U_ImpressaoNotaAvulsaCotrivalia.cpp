#include "layouts/U_ImpressaoNotaAvulsaCotrivalia.h"

namespace layout {

FormularioAvulso FormularioAvulsoCotrivalia()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("COTRIVALIA");
    f.linhas = 66;
    f.colunas = 160;
    f.lpp = TLpp::Seis;
    f.pitch = TFonteTamanho::S20cpp;
    f.spooler = true;
    f.confirmacao = Confirmacao::Setup;
    f.itens = Itens::Corpo;
    f.dadosEmpresa = true;  // a note whose company row is missing is not printed

    f.impressaoNumero = ImpressaoNumero::Comp12;
    f.marca = {4, 96};
    f.numero = {4, 128};
    f.natureza = {9, 1};
    f.operacao = {9, 52};
    f.nome = {12, 1}, f.documento = {12, 96}, f.emissao = {12, 138};
    f.endereco = {14, 1}, f.bairro = {14, 83}, f.cep = {14, 111}, f.saida = {14, 138};
    f.cidade = {16, 1}, f.fone = {16, 68}, f.uf = {16, 89}, f.inscricao = {16, 96};
    f.titulosCorridos = {18, 1};

    // The body: items from line 22, the observations below them, the freight clause; 13 lines.
    f.linhaItens = 21;
    f.limiteCorpo = 13;
    f.corpo.cod = 1, f.corpo.larguraCod = 5;
    f.corpo.desc = 9, f.corpo.descricaoComoGravada = true;
    f.corpo.clas = 76, f.corpo.corteClas = 4;
    f.corpo.cst = 84, f.corpo.un = 93;
    f.corpo.peso = 97, f.corpo.larguraPeso = 6;
    f.corpo.unit = 108, f.corpo.larguraUnit = 10;
    f.corpo.total = 127, f.corpo.icms = 145;
    f.corpo.unidadeDoPeso = false;
    f.obsCorpo = {150, 2, 9, 9};
    f.obsGrupo = {143, 3, 9, 9};
    f.colClausulaCif = 11;

    const int t[5] = {19, 50, 85, 115, 140};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {41, t[i]};
        f.totais[5 + i] = {43, t[i]};
    }
    const Pos transporte[NTransporte] = {{46, 2}, {46, 73}, {46, 79}, {46, 105}, {48, 2},  {48, 70},
                                         {48, 97}, {48, 105}, {50, 11}, {50, 20}, {50, 105}, {50, 138}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaCotrivalia(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoCotrivalia()); }

NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaAvulsaCotrivalia, ImpressaoNotaAvulsaCotrivalia)
